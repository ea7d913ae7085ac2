#pragma once
// The cartridge name that the chip table of the driver's data file gives a chip's two codes.

#include "cartridge/portable/ChipTable.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vig {

// The chip table's entry for a chip: its series, its index in the series and the cartridge name.
struct CartridgeMatch {
    ChipSeries series = ChipSeries::Black;
    int index = 0;
    std::wstring name;
};

// As LookupCartridgeName, with the entry's series and index; nothing when no entry matches.
std::optional<CartridgeMatch> LookupCartridge(const std::wstring& datFile, std::uint16_t chipCode1,
                                              std::uint16_t chipCode2);

// The first "BLACK%02d" entry with both codes, else the first such "COLOR%02d" entry; each series
// ends at its first missing key. Empty when no entry matches. A "@" in an entry is resource string
// 30696 of the current resource module.
std::wstring LookupCartridgeName(const std::wstring& datFile, std::uint16_t chipCode1, std::uint16_t chipCode2);

} // namespace vig
