#pragma once
// The readers of the texts an ink-order reminder carries (they come from the driver's pop-up
// program and from the printer, so every length is checked): the ink-remain text, two characters
// per ink; the ink codes and the colour notify codes, two decimal digits per ink. At most six inks.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vig::order {

inline constexpr std::size_t kReminderInks = 6;

// Level bytes of inks that have no level: "NA", "RE"/"WE" and "CI".
inline constexpr std::uint8_t kLevelNotAvailable = 255;
inline constexpr std::uint8_t kLevelReplace = 254;
inline constexpr std::uint8_t kLevelCheck = 253;

struct InkRemainLevels {
    std::array<std::uint8_t, kReminderInks> levels{};
    std::size_t count = 0; // pairs read
};

// "NA" 255, "RE" or "WE" 254, "CI" 253 (any case), else two hexadecimal digits (an invalid first
// digit gives 0, an invalid second one leaves the first alone). A character left over after the
// last pair is not read; an empty text gives no level at all.
InkRemainLevels ReadInkRemainText(std::wstring_view text);

struct TwoDigitCodes {
    std::array<int, kReminderInks> codes{};
    std::size_t count = 0;
};

// Two decimal digits per ink (an invalid first digit gives 0, an invalid second one leaves the
// first alone): the ink codes and the notify codes of the reminder.
TwoDigitCodes ReadTwoDigitCodes(std::wstring_view text);

// The texts the other way round: "%02X" per level, "%02d" per code (values above 99 keep their digits).
std::wstring LevelsText(const std::uint8_t* levels, std::size_t count);
std::wstring CodesText(const int* codes, std::size_t count);

} // namespace vig::order
