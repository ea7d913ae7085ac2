#pragma once
// The status window's title: the printer (and port) while it follows a print job, else the caption
// text with the printer; a minimized printing window puts the job's progress in front.

#include <cstdint>
#include <string>
#include <string_view>

namespace vig {

// Type 3: printer + " - " (both only with a printer name) + port. Other types: `caption` + " : " +
// the printer name, or the port name when the printer name is empty.
std::u16string WindowTitle(int dialogType, std::u16string_view caption, std::u16string_view printerName,
                           std::u16string_view portName);

// "(%d%%) " with done x 100 / total; empty when the total is 0.
std::u16string ProgressTitlePrefix(std::uint32_t done, std::uint32_t total);

} // namespace vig
