#include "resource/RegRead.h"

#include "win/Handles.h"

#include <vector>

namespace vig {

bool ReadRegText(HKEY root, const wchar_t* subKey, const wchar_t* name, std::wstring& value, DWORD maxChars)
{
    value.clear();
    // Room for the value, its terminator and one spare so that a value without terminator still ends.
    const DWORD bytes = (maxChars + 2) * sizeof(wchar_t);
    std::vector<wchar_t> buffer(maxChars + 2, L'\0');
    DWORD size = bytes;
    // RegGetValueW terminates the text itself and refuses other types.
    if (::RegGetValueW(root, subKey, name, RRF_RT_REG_SZ, nullptr, buffer.data(), &size) != ERROR_SUCCESS)
        return false;
    std::size_t length = 0;
    while (length < buffer.size() && buffer[length] != L'\0') ++length;
    if (length > maxChars) return false;
    value.assign(buffer.data(), length);
    return true;
}

bool ReadRegNumber(HKEY root, const wchar_t* subKey, const wchar_t* name, DWORD& value)
{
    DWORD data = 0;
    DWORD size = sizeof data;
    if (::RegGetValueW(root, subKey, name, RRF_RT_REG_DWORD, nullptr, &data, &size) != ERROR_SUCCESS) return false;
    value = data;
    return true;
}

bool RegKeyExists(HKEY root, const wchar_t* subKey)
{
    UniqueRegKey key;
    return ::RegOpenKeyExW(root, subKey, 0, KEY_READ, key.Put()) == ERROR_SUCCESS;
}

} // namespace vig
