#pragma once
// Whether the user has switched the status monitor off for a printer.

#include <string>

namespace vig {

// True when the printer's data value "VIGSetting" is 1, or when the printer cannot be opened.
bool IsMonitoringSwitchedOff(const std::wstring& printerName);

} // namespace vig
