// PXUTIL.DLL: the driver's maintenance utility library, simulated. Each function records that it
// was called (for tests and for a person watching the registry), and does no maintenance.
//
//   HKEY_CURRENT_USER\Software\NORVA\SimUtility
//     "LastCall"   the function's name, the printer and the driver: "UtCleanHeadW|printer|driver"
//     "Calls"      how many calls so far
//     "<function>" (DWORD) how many calls of that function so far, so that a test can tell a
//                  maintenance call from the support-type questions that the status checks ask
//     "LastReturn" written when a function returns, like "LastCall"
//     "CleanHeadMs" (DWORD, optional) how long the head cleaning takes; 3000 ms without it, so that
//                  a test can end a program while the cleaning runs
//     "SupportType<kind>" (DWORD, optional) what UtIsSupportTypeW answers for that kind; without
//                  it: 0 for kind 0 (the ink replacement window, not the utility), 1 for kind 4
//                  (the paper-jam window is there)

#include <windows.h>

#include <string>

namespace {

constexpr wchar_t kKey[] = L"Software\\NORVA\\SimUtility";

void Record(const wchar_t* function, LPCWSTR printer, LPCWSTR driver)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    std::wstring text = function;
    text += L"|";
    text += printer ? printer : L"";
    text += L"|";
    text += driver ? driver : L"";
    ::RegSetValueExW(key, L"LastCall", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    DWORD calls = 0;
    DWORD size = sizeof calls;
    DWORD type = 0;
    if (::RegQueryValueExW(key, L"Calls", nullptr, &type, reinterpret_cast<BYTE*>(&calls), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof calls)
        calls = 0;
    ++calls;
    ::RegSetValueExW(key, L"Calls", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&calls), sizeof calls);
    DWORD own = 0;
    size = sizeof own;
    if (::RegQueryValueExW(key, function, nullptr, &type, reinterpret_cast<BYTE*>(&own), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof own)
        own = 0;
    ++own;
    ::RegSetValueExW(key, function, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&own), sizeof own);
    ::RegCloseKey(key);
}

void RecordReturn(const wchar_t* function, LPCWSTR printer)
{
    const std::wstring text = std::wstring(function) + L"|" + (printer ? printer : L"") + L"|";
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"LastReturn", REG_SZ, text.c_str(),
                      static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

DWORD CleanHeadMs()
{
    DWORD value = 3000;
    DWORD size = sizeof value;
    ::RegGetValueW(HKEY_CURRENT_USER, kKey, L"CleanHeadMs", RRF_RT_REG_DWORD, nullptr, &value, &size);
    return value;
}

DWORD SupportType(int kind)
{
    const std::wstring name = L"SupportType" + std::to_wstring(kind);
    DWORD value = 0;
    DWORD size = sizeof value;
    if (::RegGetValueW(HKEY_CURRENT_USER, kKey, name.c_str(), RRF_RT_REG_DWORD, nullptr, &value, &size) ==
        ERROR_SUCCESS)
        return value;
    return kind == 4 ? 1 : 0;
}

} // namespace

extern "C" {

int WINAPI UtIsSupportTypeW(LPCWSTR printer, LPCWSTR driver, int kind)
{
    Record(L"UtIsSupportTypeW", printer, driver);
    return static_cast<int>(SupportType(kind));
}

// The maintenance functions: printer, driver, port, model ID (and the ink window's parameter).
int WINAPI UtInkReplacementW(LPCWSTR printer, LPCWSTR driver, LPCWSTR, LPCWSTR)
{
    Record(L"UtInkReplacementW", printer, driver);
    return 0;
}

int WINAPI WndInkReplacementW(LPCWSTR printer, LPCWSTR driver, LPCWSTR, LPCWSTR, short)
{
    Record(L"WndInkReplacementW", printer, driver);
    return 0;
}

int WINAPI UtSetupfromVigW(LPCWSTR printer, LPCWSTR driver, LPCWSTR, LPCWSTR)
{
    Record(L"UtSetupfromVigW", printer, driver);
    return 0;
}

int WINAPI WndMethodPaperJamW(LPCWSTR printer, LPCWSTR driver, LPCWSTR, LPCWSTR)
{
    Record(L"WndMethodPaperJamW", printer, driver);
    return 0;
}

// The tray menu's maintenance items: printer and three texts it leaves empty.
int WINAPI UtPrintNozzleTestPatternW(LPCWSTR printer, LPCWSTR, LPCWSTR, LPCWSTR)
{
    Record(L"UtPrintNozzleTestPatternW", printer, nullptr);
    return 0;
}

// A real head cleaning keeps the printer busy for a while.
int WINAPI UtCleanHeadW(LPCWSTR printer, LPCWSTR, LPCWSTR, LPCWSTR)
{
    Record(L"UtCleanHeadW", printer, nullptr);
    ::Sleep(CleanHeadMs());
    RecordReturn(L"UtCleanHeadW", printer);
    return 0;
}

int WINAPI UtAlignGapW(LPCWSTR printer, LPCWSTR, LPCWSTR, LPCWSTR)
{
    Record(L"UtAlignGapW", printer, nullptr);
    return 0;
}

int WINAPI UtAutoCleanHeadW(LPCWSTR printer, LPCWSTR, LPCWSTR, LPCWSTR)
{
    Record(L"UtAutoCleanHeadW", printer, nullptr);
    return 0;
}

} // extern "C"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) ::DisableThreadLibraryCalls(instance);
    return TRUE;
}
