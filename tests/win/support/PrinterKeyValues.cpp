#include "PrinterKeyValues.h"

#include "registry/PrinterKeyLookup.h"

namespace vigtest {

std::wstring PrinterKey(const wchar_t* printer)
{
    std::wstring path;
    vig::GetTargetPrnKey(printer, false, path);
    return path;
}

long long ReadDword(const std::wstring& key, const wchar_t* name)
{
    DWORD value = 0;
    DWORD size = sizeof value;
    if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return -1;
    return value;
}

void WriteDword(const std::wstring& key, const wchar_t* name, DWORD value)
{
    ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name, REG_DWORD, &value, sizeof value);
}

} // namespace vigtest
