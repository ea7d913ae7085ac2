#include "registry/RegistryTree.h"

#include "win/Handles.h"

#include <string>

namespace vig {

namespace {

// Registry key names are at most 255 characters.
constexpr DWORD kKeyNameChars = 256;
// Value names can be far longer than key names.
constexpr DWORD kValueNameChars = 16384;

bool FirstSubKey(HKEY key, wchar_t (&name)[kKeyNameChars])
{
    DWORD chars = kKeyNameChars;
    return ::RegEnumKeyExW(key, 0, name, &chars, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

} // namespace

bool DeleteKeyTree(HKEY parent, const wchar_t* name)
{
    if (!parent || !name || !*name) return false;
    {
        UniqueRegKey key;
        if (::RegOpenKeyExW(parent, name, 0, KEY_ALL_ACCESS, key.Put()) != ERROR_SUCCESS) return false;
        wchar_t child[kKeyNameChars];
        while (FirstSubKey(key.Get(), child))
            if (!DeleteKeyTree(key.Get(), child)) return false; // would find the same first key forever
        std::wstring value(kValueNameChars, L'\0');
        for (;;) {
            DWORD chars = kValueNameChars;
            if (::RegEnumValueW(key.Get(), 0, value.data(), &chars, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            if (::RegDeleteValueW(key.Get(), value.c_str()) != ERROR_SUCCESS) break;
        }
    }
    return ::RegDeleteKeyW(parent, name) == ERROR_SUCCESS;
}

} // namespace vig
