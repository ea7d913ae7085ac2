#pragma once
// The tray program's log-on entry under the user's "Run" key and the printer key's "TrayIconEnable":
// withdrawn when a start finds the icon unwanted or impossible, or the printer gone.

#include <string>

namespace vig {

inline constexpr wchar_t kRunKeyPath[] = L"software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Removes the value named by the printer name; when that is empty, the first value (in enumeration
// order) whose data holds the parameter file's name, looking only until the first value with no data.
void DeleteStartupReg(const std::wstring& printerName, const std::wstring& parameterFile);

// Deletes the parameter file the "Run" value of that name points to ("/FU "FILE"").
void DelOldIconRegFile(const std::wstring& valueName);

// Writes "TrayIconEnable" = 0 into the printer's key (by printer name, else by port name).
void DisableIconReg(const std::wstring& printerName, const std::wstring& portName);

} // namespace vig
