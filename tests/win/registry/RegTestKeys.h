#pragma once
// Direct registry access for the registry tests, independent of the code under test.

#include <windows.h>

#include <string>
#include <vector>

namespace vigtest {

inline constexpr wchar_t kLocalList[] = L"Software\\NORVA\\VIG3\\VIGData\\NVLTarget";
inline constexpr wchar_t kNetworkList[] = L"Software\\NORVA\\VIG3\\VIGData\\NVNTarget";

void DeleteTree(HKEY root, const std::wstring& path);
inline void DeleteUserTree(const std::wstring& path) { DeleteTree(HKEY_CURRENT_USER, path); }
bool KeyExists(HKEY root, const std::wstring& path);
inline bool UserKeyExists(const std::wstring& path) { return KeyExists(HKEY_CURRENT_USER, path); }

// Creates the key when missing.
void SetDword(HKEY root, const std::wstring& path, const wchar_t* name, DWORD value);
void SetString(HKEY root, const std::wstring& path, const wchar_t* name, const std::wstring& text);
inline void SetUserString(const std::wstring& path, const wchar_t* name, const std::wstring& text)
{
    SetString(HKEY_CURRENT_USER, path, name, text);
}
inline void SetUserNumber(const std::wstring& path, const wchar_t* name, DWORD value)
{
    SetDword(HKEY_CURRENT_USER, path, name, value);
}
void CreateUserKey(const std::wstring& path);
void DeleteUserValue(const std::wstring& path, const wchar_t* name);

// `fallback` when the key or value is missing or not a 4-byte value.
DWORD UserNumber(const std::wstring& path, const wchar_t* name, DWORD fallback = 0xDEADBEEF);
bool UserValueExists(const std::wstring& path, const wchar_t* name);
std::wstring UserString(const std::wstring& path, const wchar_t* name);
std::vector<std::wstring> UserSubKeys(const std::wstring& path);

// A printer key under a list: list + "\" + sub-key, with "Name" set (none when `name` is null).
std::wstring MakePrinterKey(const wchar_t* list, const wchar_t* subKey, const wchar_t* name);

} // namespace vigtest
