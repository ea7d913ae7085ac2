#pragma once
// The tray program's flat trace, "VGICON.LOG": narrow text lines, the file opened for each line only.

#include <windows.h>

#include <string>

namespace vig {

// Decides the switch and the path once at program start (value "N_SIC" of the user's key).
void TrayLogInit();
// The same decision with the path and the switch value given; true when the log is on.
bool TrayLogInitWith(const std::wstring& path, DWORD switchValue);
bool TrayLogIsOn();
std::wstring TrayLogDefaultPath();

// Each returns 1 when the line was written, 0 when the log is off, an argument is null or the file
// cannot be opened.
int TrayLog(const wchar_t* text);
int TrayLogPair(const wchar_t* name, const wchar_t* text);
int TrayLogValue(const wchar_t* name, int number);

void TrayLogSetTickSourceForTest(DWORD (*tick)());

} // namespace vig
