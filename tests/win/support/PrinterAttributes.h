#pragma once
// The spooler's level-2 attributes of an installed printer, read and changed the way a user's
// printer settings change them.

#include <windows.h>

namespace vigtest {

bool ReadPrinterAttributes(const wchar_t* printer, DWORD& attributes);
// Sets or clears the printer's "work offline" mark.
bool SetWorkOffline(const wchar_t* printer, bool offline);

} // namespace vigtest
