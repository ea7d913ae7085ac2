#pragma once
// The parameter file the reminder hands the driver's ink-order pop-up program, one part a line:
//  /A
//  /T "AUTO20"
//  /P "printer"
//  /D "driver"
//  /M "model ID"
//  /O "port"
// /L "6419"       each ink's level as two upper-case hexadecimal digits
// /N "0102"       each ink's colour notify code (the slot table's; 00 for a colour it does not know)
// /IC "0103"      each ink's reported colour code, in decimal, at least two digits
// for the first six inks of the status.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vig::order {

struct InkOrderTarget {
    std::u16string_view printerName, driverName, modelId, portName;
};

// `colourCodes[i]` is ink i's reported colour code, the byte the slot table knows the ink by (the
// status record's cartridge code); a code missing from the span counts as 0.
std::u16string InkOrderParameterText(std::u16string_view mode, const InkOrderTarget& target,
                                     std::span<const std::uint8_t> levels, std::span<const std::uint16_t> colourCodes);

} // namespace vig::order
