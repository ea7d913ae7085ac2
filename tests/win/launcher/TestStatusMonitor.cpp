// Stands in for the driver's status-monitor library in the launcher tests: its PrStartView records
// how it was called under HKCU "Software\NORVA\VIGLauncherTest\PrnDll" and returns that key's
// "Result" (0 when missing) at once, without a window.

#include <windows.h>

#include <string>

namespace {

constexpr wchar_t kRecordKey[] = L"Software\\NORVA\\VIGLauncherTest\\PrnDll";

std::wstring Text(LPCWSTR text) { return text ? text : L"(null)"; }

} // namespace

extern "C" int WINAPI PrStartView(int viewType, LPCWSTR printerName, LPCWSTR driverName, LPCWSTR portName,
                                  LPCWSTR modelId, LPCWSTR datFileName, LPCWSTR resourceName, LPVOID requestBlock,
                                  DWORD blockSize)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, kRecordKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return 99;
    const std::wstring call = std::to_wstring(viewType) + L"|" + Text(printerName) + L"|" + Text(driverName) + L"|" +
                              Text(portName) + L"|" + Text(modelId) + L"|" + Text(datFileName) + L"|" +
                              Text(resourceName) + L"|" + (requestBlock ? L"block" : L"no block") + L"|" +
                              std::to_wstring(blockSize);
    ::RegSetValueExW(key, L"Call", 0, REG_SZ, reinterpret_cast<const BYTE*>(call.c_str()),
                     static_cast<DWORD>((call.size() + 1) * sizeof(wchar_t)));
    DWORD result = 0;
    DWORD size = sizeof result;
    if (::RegQueryValueExW(key, L"Result", nullptr, nullptr, reinterpret_cast<BYTE*>(&result), &size) != ERROR_SUCCESS)
        result = 0;
    ::RegCloseKey(key);
    return static_cast<int>(result);
}
