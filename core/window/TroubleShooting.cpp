#include "window/TroubleShooting.h"

#include "base/PrinterIdentity.h"
#include "status/CPrinterStatus.h"
#include "status/StatusClassInfo.h"
#include "trace/TraceScope.h"
#include "win/Handles.h"
#include "win/LibraryLoad.h"
#include "win/ProcAddress.h"
#include "win/ShellOpen.h"
#include "window/CTroubleStepsDialog.h"

namespace vig {

namespace {

constexpr DWORD kTroubleOpenText = 1;

using UtilityCall = int(WINAPI*)(LPCWSTR printer, LPCWSTR driver, LPCWSTR port, LPCWSTR model);
using UtilityWindowCall = int(WINAPI*)(LPCWSTR printer, LPCWSTR driver, LPCWSTR port, LPCWSTR model, short param);

void CallUtility(const PrinterIdentity& printer, DWORD kind, std::int16_t param, TraceScope& trace)
{
    const char* name = kind == kTroubleInkUtility    ? "UtInkReplacementW"
                       : kind == kTroubleInkWindow   ? "WndInkReplacementW"
                       : kind == kTroubleSetupUtility ? "UtSetupfromVigW"
                                                      : "WndMethodPaperJamW";
    const UniqueModule utility(LoadLibraryFromPath(printer.szUtilityDllName));
    if (!utility) {
        trace.Print(L"Utility library not loaded\n");
        return;
    }
    const wchar_t* p = printer.szPrinterName.c_str();
    const wchar_t* d = printer.szDriverName.c_str();
    const wchar_t* o = printer.szPortName.c_str();
    const wchar_t* m = printer.szModelID.c_str();
    if (kind == kTroubleInkWindow) {
        if (const auto call = ProcAddress<UtilityWindowCall>(utility.Get(), name)) call(p, d, o, m, param);
        return;
    }
    const auto call = ProcAddress<UtilityCall>(utility.Get(), name);
    if (!call) return;
    if (kind == kTroubleSetupUtility) {
        trace.Print(L"GetProcAddress success\n");
        trace.Print(L"Enter : UtSetupfromVig(%s, %s, %s, %s)\n", p, d, o, m);
    }
    call(p, d, o, m);
    if (kind == kTroubleSetupUtility) trace.Print(L"Exit : UtSetupfromVig()\n");
}

} // namespace

void RunTroubleShooting(HWND owner, HINSTANCE resources, const CPrinterStatus& status, const PrinterIdentity& printer,
                        HWND button)
{
    TraceScope trace(L"CDetail::TroubleShooting");
    const DWORD kind = status.GetType();
    trace.Print(L"TroubleShoot type : %d\n", static_cast<int>(kind));
    switch (kind) {
    case kTroubleOpenText: {
        // The text is a file or an address; anything else would be a command line for the shell.
        const std::wstring& text = status.GetTroubleText();
        if (IsWebAddress(text) || IsExistingFile(text)) ShellOpen(owner, text);
        break;
    }
    case kTroubleResourcePage: {
        // The button is enabled again even when the dialog has no steps and never runs.
        if (button) ::EnableWindow(button, FALSE);
        CTroubleStepsDialog dialog(owner, resources, status.GetTroubleModule(), status.GetTroubleResource());
        if (dialog.HasSteps()) dialog.Run();
        if (button) ::EnableWindow(button, TRUE);
        break;
    }
    case kTroubleInkUtility:
        trace.Print(L"TROUBLESHOOT_TYPE_UTILITY\n");
        CallUtility(printer, kind, 0, trace);
        break;
    case kTroubleInkWindow:
        trace.Print(L"TROUBLESHOOT_TYPE_WINDOW\n");
        // Only this kind uses the parameter; the other kinds pass 0, which CallUtility leaves
        // unread.
        CallUtility(printer, kind, status.GetInkWindowParam(), trace);
        break;
    case kTroubleSetupUtility:
        trace.Print(L"TROUBLESHOOT_TYPE_SETUP\n");
        CallUtility(printer, kind, 0, trace);
        break;
    case kTroublePaperJamWindow:
        trace.Print(L"TROUBLESHOOT_TYPE_PAPERJAM\n");
        CallUtility(printer, kind, 0, trace);
        break;
    default: break;
    }
}

} // namespace vig
