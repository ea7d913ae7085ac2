// Stands in for the driver's utility library in the status tests. UtIsSupportTypeW records its
// arguments under HKCU "Software\NORVA\VIGStatusTest" ("LastPrinter", "LastKind") and answers that
// key's "Support" value (1 when missing). The other functions are only looked up, never called.

#include <windows.h>

#include <string>

namespace {

constexpr wchar_t kRecordKey[] = L"Software\\NORVA\\VIGStatusTest";

} // namespace

extern "C" int WINAPI UtIsSupportTypeW(LPCWSTR printerName, LPCWSTR driverName, int kind)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, kRecordKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return 1;
    const std::wstring printer = std::wstring(printerName ? printerName : L"(null)") + L"|" +
                                 (driverName ? driverName : L"(null)");
    ::RegSetValueExW(key, L"LastPrinter", 0, REG_SZ, reinterpret_cast<const BYTE*>(printer.c_str()),
                     static_cast<DWORD>((printer.size() + 1) * sizeof(wchar_t)));
    const DWORD lastKind = static_cast<DWORD>(kind);
    ::RegSetValueExW(key, L"LastKind", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&lastKind), sizeof lastKind);
    DWORD support = 1;
    DWORD size = sizeof support;
    if (::RegQueryValueExW(key, L"Support", nullptr, nullptr, reinterpret_cast<BYTE*>(&support), &size) !=
        ERROR_SUCCESS)
        support = 1;
    ::RegCloseKey(key);
    return static_cast<int>(support);
}

extern "C" int WINAPI UtInkReplacementW() { return 0; }
extern "C" int WINAPI WndInkReplacementW() { return 0; }
extern "C" int WINAPI UtSetupfromVigW() { return 0; }
extern "C" int WINAPI WndMethodPaperJamW() { return 0; }
