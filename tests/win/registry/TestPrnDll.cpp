// Stands in for the driver's status-monitor library in the registry tests: its PrSetRegDefaultValue
// records how it was called under HKCU "Software\NORVA\VIGRegTest\PrnDll" and returns that key's
// "Result" (0 when missing).

#include <windows.h>

#include <string>

namespace {

constexpr wchar_t kRecordKey[] = L"Software\\NORVA\\VIGRegTest\\PrnDll";

void Record(HKEY key, const wchar_t* name, LPCWSTR text)
{
    const std::wstring value = text ? text : L"(null)";
    ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

} // namespace

extern "C" DWORD WINAPI PrSetRegDefaultValue(LPCWSTR printerName, LPCWSTR driverName, LPCWSTR portName,
                                             LPCWSTR modelId, LPCWSTR datFileName)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, kRecordKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return 99;
    Record(key, L"PrinterName", printerName);
    Record(key, L"DriverName", driverName);
    Record(key, L"PortName", portName);
    Record(key, L"ModelID", modelId);
    Record(key, L"DatFileName", datFileName);
    DWORD result = 0;
    DWORD size = sizeof result;
    if (::RegQueryValueExW(key, L"Result", nullptr, nullptr, reinterpret_cast<BYTE*>(&result), &size) != ERROR_SUCCESS)
        result = 0;
    ::RegCloseKey(key);
    return result;
}
