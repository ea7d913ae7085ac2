#pragma once
// Single-value registry reads for the resource helpers: each opens, reads and closes.

#include <windows.h>

#include <string>

namespace vig {

// A REG_SZ value of at most `maxChars` characters; false when missing, of another type or longer.
bool ReadRegText(HKEY root, const wchar_t* subKey, const wchar_t* name, std::wstring& value,
                 DWORD maxChars = 1024);
// A REG_DWORD value; false when missing or of another type.
bool ReadRegNumber(HKEY root, const wchar_t* subKey, const wchar_t* name, DWORD& value);
bool RegKeyExists(HKEY root, const wchar_t* subKey);

} // namespace vig
