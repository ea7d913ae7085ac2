#pragma once
// The per-user printer keys: the two lists they live in, and the key of a reference printer.

#include "ReferencePrinter.h"

#include <string>

namespace vigtest {

inline constexpr wchar_t kLocalList[] = L"Software\\NORVA\\VIG3\\VIGData\\NVLTarget";
inline constexpr wchar_t kNetworkList[] = L"Software\\NORVA\\VIG3\\VIGData\\NVNTarget";

// The key's path under HKEY_CURRENT_USER; empty when the printer has none.
std::wstring PrinterKey(const wchar_t* printer = kPrinter);

// A printer key under a list: list + "\" + sub-key, with "Name" set (none when `name` is null).
std::wstring MakePrinterKey(const wchar_t* list, const wchar_t* subKey, const wchar_t* name);

} // namespace vigtest
