// A second process calling PrVendiPopUp, as another ink-order pop-up program would:
//   ink_order_second PRINTER DRIVER PORT MODEL MODE
// with the slot table's ink and notify codes and black at 18. Exit code 1 when the call returned
// without showing a dialog, 2 when it showed one (which it then cancelled itself), 3 when the library
// or its export is missing, 4 for a wrong command line. With VIG_INK_ORDER_GAUGES set, a dialog that
// showed gives 100 + the number of its gauges that show an unknown level instead of 2: a process of
// its own asks the printer for its device ID afresh. The library is looked for beside the program and
// in the folder VIG_INK_ORDER_LIBRARY_DIR names.

#include "api/vigcore.h"
#include "sim/resmod/InkOrderIds.h"
#include "window/InkMeterBlock.h"
#include "window/WindowStateBlock.h"
#include "window/portable/InkMeterCommands.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

using VendiPopUpFunction = int(WINAPI*)(LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, const VendiPopUpParams*);

bool g_sawDialog = false;
int g_unknownGauges = 0;

int UnknownGauges(HWND dialog)
{
    int unknown = 0;
    for (int i = 0; i < 6; ++i) {
        const vig::LockedState<vig::InkMeterBlock> locked(::GetDlgItem(dialog, IDC_IO_GAUGE_1 + i));
        const vig::InkMeterBlock* block = locked.Get();
        if (block && block->state.lastCommand == vig::kMeterLevelError && block->state.value[1] == 100) ++unknown;
    }
    return unknown;
}

BOOL CALLBACK CancelVisibleDialog(HWND window, LPARAM)
{
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    if (::IsWindowVisible(window) && lstrcmpW(name, L"#32770") == 0) {
        g_sawDialog = true;
        g_unknownGauges = UnknownGauges(window);
        ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    return TRUE;
}

void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), &CancelVisibleDialog, 0);
}

HMODULE LoadLibraryBesideOrNamed()
{
    wchar_t folder[MAX_PATH] = {};
    if (::GetEnvironmentVariableW(L"VIG_INK_ORDER_LIBRARY_DIR", folder, MAX_PATH) > 0) {
        const std::wstring path = std::wstring(folder) + L"\\" + VIGCORE_NAME;
        if (const HMODULE named = ::LoadLibraryW(path.c_str())) return named;
    }
    return ::LoadLibraryW(VIGCORE_NAME);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!arguments || count != 6) return 4;
    const HMODULE library = LoadLibraryBesideOrNamed();
    const auto popUp =
        library
            ? reinterpret_cast<VendiPopUpFunction>(reinterpret_cast<void*>(::GetProcAddress(library, "PrVendiPopUp")))
            : nullptr;
    if (!popUp) return 3;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 200, &Look);
    const VendiPopUpParams params{arguments[5], L"126464646464", L"010205030604", L"010306040705"};
    popUp(arguments[1], arguments[2], arguments[3], arguments[4], &params);
    ::KillTimer(nullptr, timer);
    ::LocalFree(arguments);
    if (!g_sawDialog) return 1;
    return ::GetEnvironmentVariableW(L"VIG_INK_ORDER_GAUGES", nullptr, 0) > 0 ? 100 + g_unknownGauges : 2;
}
