/*
 * Finds a printer's key through the library's own lookup and creates printer keys for tests; a
 * null name still creates the key, without a Name value.
 */
#include "PrinterKeyValues.h"

#include "RegistryValues.h"

#include "registry/PrinterKeyLookup.h"

namespace vigtest {

std::wstring PrinterKey(const wchar_t* printer)
{
    std::wstring path;
    vig::GetTargetPrnKey(printer, false, path);
    return path;
}

std::wstring MakePrinterKey(const wchar_t* list, const wchar_t* subKey, const wchar_t* name)
{
    const std::wstring path = std::wstring(list) + L"\\" + subKey;
    CreateKey(path);
    if (name) WriteString(path, L"Name", name);
    return path;
}

} // namespace vigtest
