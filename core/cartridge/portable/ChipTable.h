#pragma once
// The chip table of the driver's data file, section [CHIP]: keys "BLACK00", "BLACK01", ... and
// "COLOR00", ... Each value is text written as hexadecimal pairs, one character code a pair; code
// 64 ('@') stands for a text of the driver's resource module. The decoded text is chip code 1,
// chip code 2 and the cartridge name, separated by commas ("291,0,Black").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vig {

enum class ChipSeries { Black, Color };

// A series ends at its first missing key; no table is anywhere near this long.
inline constexpr int kMaxChipTableKeys = 1000;

// "BLACK%02d" or "COLOR%02d" of `index`.
std::u16string ChipTableKey(ChipSeries series, int index);

struct ChipTableEntry {
    std::uint16_t chipCode1 = 0;
    std::uint16_t chipCode2 = 0;
    std::u16string name;
};

// The entry a value holds; nothing when it is not whole hex pairs or its codes are not two decimal
// numbers of 16 bits. `atText` replaces each character code 64.
std::optional<ChipTableEntry> DecodeChipTableValue(std::u16string_view value, std::u16string_view atText);

} // namespace vig
