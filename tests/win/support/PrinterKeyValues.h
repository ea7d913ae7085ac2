#pragma once
// The values tests read and write in a reference printer's per-user key.

#include "ReferencePrinter.h"

#include <windows.h>

#include <string>

namespace vigtest {

// The key's path under HKEY_CURRENT_USER; empty when the printer has none.
std::wstring PrinterKey(const wchar_t* printer = kPrinter);
// -1 when the value is missing or no DWORD.
long long ReadDword(const std::wstring& key, const wchar_t* name);
void WriteDword(const std::wstring& key, const wchar_t* name, DWORD value);

} // namespace vigtest
