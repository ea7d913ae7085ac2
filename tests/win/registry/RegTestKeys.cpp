/*
 * Prepares and checks registry keys with plain Windows API calls, each opening its own handle and
 * closing it on return. The setters create a missing key on the way, while the readers open with
 * read access and turn a failure into a fallback result. The writers return no status, so a setup
 * that did not work shows only when a value is read later.
 */
#include "RegTestKeys.h"

#include "win/Handles.h"

namespace vigtest {

namespace {

vig::UniqueRegKey OpenKey(HKEY root, const std::wstring& path)
{
    vig::UniqueRegKey key;
    ::RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, key.Put());
    return key;
}

vig::UniqueRegKey CreateKey(HKEY root, const std::wstring& path)
{
    vig::UniqueRegKey key;
    ::RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.Put(), nullptr);
    return key;
}

} // namespace

void DeleteTree(HKEY root, const std::wstring& path)
{
    // An empty path would name the root itself, so it never reaches the recursive delete.
    if (!path.empty()) ::RegDeleteTreeW(root, path.c_str());
}

bool KeyExists(HKEY root, const std::wstring& path) { return OpenKey(root, path).IsValid(); }

void SetDword(HKEY root, const std::wstring& path, const wchar_t* name, DWORD value)
{
    const vig::UniqueRegKey key = CreateKey(root, path);
    ::RegSetValueExW(key.Get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

void SetString(HKEY root, const std::wstring& path, const wchar_t* name, const std::wstring& text)
{
    const vig::UniqueRegKey key = CreateKey(root, path);
    ::RegSetValueExW(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void CreateUserKey(const std::wstring& path) { CreateKey(HKEY_CURRENT_USER, path); }

void DeleteUserValue(const std::wstring& path, const wchar_t* name)
{
    vig::UniqueRegKey key;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, key.Put()) == ERROR_SUCCESS)
        ::RegDeleteValueW(key.Get(), name);
}

DWORD UserNumber(const std::wstring& path, const wchar_t* name, DWORD fallback)
{
    const vig::UniqueRegKey key = OpenKey(HKEY_CURRENT_USER, path);
    DWORD value = 0;
    DWORD size = sizeof value;
    // The type is not looked at, only the size: a value of two bytes is read but fails the size
    // check, and one of eight does not fit and fails the query.
    if (!key || ::RegQueryValueExW(key.Get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) !=
                    ERROR_SUCCESS || size != sizeof value)
        return fallback;
    return value;
}

bool UserValueExists(const std::wstring& path, const wchar_t* name)
{
    const vig::UniqueRegKey key = OpenKey(HKEY_CURRENT_USER, path);
    return key && ::RegQueryValueExW(key.Get(), name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::wstring UserString(const std::wstring& path, const wchar_t* name)
{
    const vig::UniqueRegKey key = OpenKey(HKEY_CURRENT_USER, path);
    wchar_t text[1024] = {};
    // One character is held back so that text stored without a terminator still ends in a zero of
    // the cleared array. A value over 2,046 bytes therefore reads as missing.
    DWORD size = sizeof text - sizeof(wchar_t);
    if (!key || ::RegQueryValueExW(key.Get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size) !=
                    ERROR_SUCCESS)
        return L"<missing>";
    return text;
}

std::vector<std::wstring> UserSubKeys(const std::wstring& path)
{
    std::vector<std::wstring> names;
    const vig::UniqueRegKey key = OpenKey(HKEY_CURRENT_USER, path);
    for (DWORD index = 0; key; ++index) {
        wchar_t name[256];
        // The call takes the buffer size here and returns the name's length without its
        // terminator, so it is set anew for each name.
        DWORD chars = 256;
        if (::RegEnumKeyExW(key.Get(), index, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(name, chars);
    }
    return names;
}

std::wstring MakePrinterKey(const wchar_t* list, const wchar_t* subKey, const wchar_t* name)
{
    const std::wstring path = std::wstring(list) + L"\\" + subKey;
    CreateUserKey(path);
    if (name) SetUserString(path, L"Name", name);
    return path;
}

} // namespace vigtest
