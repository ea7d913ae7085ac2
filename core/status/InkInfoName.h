#pragma once
// The names that the driver data file's "InkInfo" section gives the inks, by key index.

#include <windows.h>

#include <string>

namespace vig {

// The value of the key index's "InkInfo" key (InkInfoKeyName) in the driver data file, at most
// `maxChars` characters; empty for an unknown index, a missing key or an empty value.
std::wstring ReadInkInfoName(const std::wstring& driverDataFile, int keyIndex, DWORD maxChars);

} // namespace vig
