/*
 * Turns the single button's click into a cancelled job and a result of 2, and leaves other
 * messages to the watching base.
 */
#include "alert/CTrayAlertDlg.h"

#include "trace/TraceScope.h"

namespace vig {

CTrayAlertDlg::CTrayAlertDlg(UINT templateId, HWND owner, HINSTANCE resources, const Traits& traits,
                             const Watch& watch) noexcept
    : CWatchingWaitDlg(templateId, owner, resources, traits, watch)
{
}

INT_PTR CTrayAlertDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The Escape key sends IDCANCEL with a high word of 0, which equals BN_CLICKED, so it stops
    // the job too.
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && HIWORD(wParam) == BN_CLICKED) {
        OnStop();
        return TRUE;
    }
    return CWatchingWaitDlg::WindowProc(message, wParam, lParam);
}

void CTrayAlertDlg::OnStop()
{
    TraceScope trace(TraceName(L"OnCancel").c_str());
    GreyButtons({IDCANCEL});
    CancelJob(kTrayAlertCancelReason);
    trace.Print(L"After m_pProgressIFTask->CancelJob()\n");
    EndDialog(kWaitDialogStopped);
}

} // namespace vig
