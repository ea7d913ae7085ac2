#pragma once
// What the ink queries report for one ink position, from the parsed status record.

#include "status/portable/StatusBuff.h"

#include <cstddef>
#include <cstdint>

namespace vig {

// Conditions of an ink position.
inline constexpr std::uint8_t kInkNormal = 0;
inline constexpr std::uint8_t kInkEndWarned = 1; // the printer's warnings name the ink's end
inline constexpr std::uint8_t kInkEmpty = 2;     // level 0
inline constexpr std::uint8_t kInkNotAvailable = 3;
inline constexpr std::uint8_t kInkReplace = 4;
inline constexpr std::uint8_t kInkUnrecognised = 5;

// Remaining-ink letters that stand for a special level.
inline constexpr std::uint8_t kRemainReplace = 'r';
inline constexpr std::uint8_t kRemainNotAvailable = 'n';
inline constexpr std::uint8_t kRemainUnrecognised = 'i';

// Genuine verdicts.
inline constexpr std::uint8_t kNotGenuine = 0;
inline constexpr std::uint8_t kGenuine = 1;
inline constexpr std::uint8_t kGenuineUnknown = 0xFF;

struct InkPositionReport {
    std::uint8_t remain; // 0-100, or one of the letters above
    std::uint8_t condition;
    std::uint8_t capacity; // 0xFF when the reply gave none
    unsigned reportedCode; // the cartridge code reported at the position
};

// `statusNo`: the status number of the record (the end-of-ink warnings count only with some).
InkPositionReport ReportInkPosition(const StatusBuff& buff, int statusNo, std::size_t position) noexcept;

// Unknown without a usable logo check result; else not genuine for a flagged position.
std::uint8_t GenuineVerdict(bool checkValid, std::uint32_t logoFlag) noexcept;

} // namespace vig
