// A second process calling PrPackagePopUp, as another ink-monitor program would:
//   package_popup_second PRINTER DRIVER PORT MODEL INK STATUS
// Exit code 1 when the call returned without showing a window, 2 when it showed one (which it then
// closed itself), 3 when the library or its export is missing, 4 for a wrong command line.

#include <windows.h>

#include <shellapi.h>

namespace {

using PackagePopUpFunction = int(WINAPI*)(LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR);

bool g_sawWindow = false;

BOOL CALLBACK CloseVisibleDialog(HWND window, LPARAM)
{
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    if (::IsWindowVisible(window) && lstrcmpW(name, L"#32770") == 0) {
        g_sawWindow = true;
        ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    return TRUE;
}

void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) { ::EnumThreadWindows(::GetCurrentThreadId(), &CloseVisibleDialog, 0); }

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!arguments || count != 7) return 4;
    const HMODULE library = ::LoadLibraryW(VIGCORE_NAME);
    const auto popUp = library ? reinterpret_cast<PackagePopUpFunction>(
                                     reinterpret_cast<void*>(::GetProcAddress(library, "PrPackagePopUp")))
                               : nullptr;
    if (!popUp) return 3;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, &Look);
    popUp(arguments[1], arguments[2], arguments[3], arguments[4], arguments[5], arguments[6]);
    ::KillTimer(nullptr, timer);
    ::LocalFree(arguments);
    return g_sawWindow ? 2 : 1;
}
