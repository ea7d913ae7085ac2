// PXVENDI.DLL: the driver's ink-shop library, simulated. Only the call the tray program makes when
// its printer has been deleted: it records the printer under
//   HKEY_CURRENT_USER\Software\NORVA\SimVendi   "LastClose" (the printer name), "Calls" (DWORD)

#include <windows.h>

extern "C" int WINAPI FY07VendiCloseExW(LPCWSTR printer)
{
    constexpr wchar_t kKey[] = L"Software\\NORVA\\SimVendi";
    const wchar_t* name = printer ? printer : L"";
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"LastClose", REG_SZ, name,
                      static_cast<DWORD>((::lstrlenW(name) + 1) * sizeof(wchar_t)));
    DWORD calls = 0;
    DWORD size = sizeof calls;
    if (::RegGetValueW(HKEY_CURRENT_USER, kKey, L"Calls", RRF_RT_REG_DWORD, nullptr, &calls, &size) != ERROR_SUCCESS)
        calls = 0;
    ++calls;
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"Calls", REG_DWORD, &calls, sizeof calls);
    return 1;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) ::DisableThreadLibraryCalls(instance);
    return TRUE;
}
