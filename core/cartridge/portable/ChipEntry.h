#pragma once
// The data of one cartridge chip, as its reply to the "ii" request gives it (ChipReply.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vig {

// Ink positions 0 to 5, counted from the left.
inline constexpr std::size_t kInkPositions = 6;

// A logo longer than this is kept cut: no accepted logo is anywhere near as long.
inline constexpr std::size_t kMaxChipLogoBytes = 255;

struct ChipEntry {
    std::uint8_t byFormatVersion;
    std::uint16_t wReserved; // not set by the reply
    std::uint8_t byYear;
    std::uint8_t byMonth;
    std::uint16_t wChipCode1;
    std::uint16_t wChipCode2;
    std::uint8_t byInkCode1;
    std::uint8_t byInkCode2;
    std::uint8_t byReserved1; // not set by the reply
    std::uint8_t byReserved2; // not set by the reply
    std::string logo;         // the bytes between "LOG:" and ";"
};

using ChipEntries = std::array<ChipEntry, kInkPositions>;

// Every field all ones and the logo empty: a chip that told nothing.
void ResetChipEntry(ChipEntry& entry);

// The logo as text for a caller: printable ASCII as it is, any other byte as "?".
std::u16string ChipLogoText(std::string_view logo);

} // namespace vig
