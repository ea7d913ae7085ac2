#pragma once
// A value of a printer's driver key, "Software\NORVA\VIG3\Driver\" + the driver's name, as the
// driver's install script states it.

#include <string>

namespace vig {

// 0 with `value` (empty when the script has no such value), or kQueryNoDriver (-52) when the
// printer or its driver cannot be found.
int GetVigDrvRegData(const std::wstring& printerName, const wchar_t* valueName, std::wstring& value);

} // namespace vig
