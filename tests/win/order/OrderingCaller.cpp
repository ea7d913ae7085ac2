// The driver's ink-order program as PrVendSameDrvs sees it: a program that calls the export and is
// then started again by the library, once per printer.
//   ordering_caller call LIBRARY DRIVER MODEL MODE   loads LIBRARY (a full path), calls
//                                                    PrVendSameDrvs(DRIVER, MODEL, MODE); exit code
//                                                    its result, 3 when the export is missing
//   ordering_caller ANYTHING ELSE                    records how it was started (below), exit 0
// Each start is recorded under HKEY_CURRENT_USER\Software\NORVA\SimOrderingCaller: "Count" (DWORD)
// and "Start<n>" (n from 1) with the command line exactly as the process received it.

#include <windows.h>

#include <shellapi.h>

#include <cwchar>
#include <string>

namespace {

using VendSameDrvsFunction = int(WINAPI*)(LPCWSTR, LPCWSTR, LPCWSTR);

constexpr wchar_t kKey[] = L"Software\\NORVA\\SimOrderingCaller";

void RecordStart()
{
    // The library starts one process per printer at once; their records must not overlap.
    const HANDLE lock = ::CreateMutexW(nullptr, FALSE, L"VigOrderingCallerRecord");
    if (lock) ::WaitForSingleObject(lock, 30000);
    DWORD count = 0;
    DWORD size = sizeof count;
    if (::RegGetValueW(HKEY_CURRENT_USER, kKey, L"Count", RRF_RT_REG_DWORD, nullptr, &count, &size) != ERROR_SUCCESS)
        count = 0;
    ++count;
    const std::wstring name = L"Start" + std::to_wstring(count);
    const wchar_t* line = ::GetCommandLineW();
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kKey, name.c_str(), REG_SZ, line,
                      static_cast<DWORD>((std::wcslen(line) + 1) * sizeof(wchar_t)));
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"Count", REG_DWORD, &count, sizeof count);
    if (lock) {
        ::ReleaseMutex(lock);
        ::CloseHandle(lock);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!arguments || count != 6 || std::wcscmp(arguments[1], L"call") != 0) {
        RecordStart();
        return 0;
    }
    const HMODULE library = ::LoadLibraryW(arguments[2]);
    const auto vend = library ? reinterpret_cast<VendSameDrvsFunction>(
                                    reinterpret_cast<void*>(::GetProcAddress(library, "PrVendSameDrvs")))
                              : nullptr;
    const int result = vend ? vend(arguments[3], arguments[4], arguments[5]) : 3;
    ::LocalFree(arguments);
    return result;
}
