/*
 * Lets the user leave a tray alert by stopping the job, while the watching base ends it once the
 * tray is in place.
 */
#include "alert/CTrayAlertDlg.h"

#include "trace/TraceScope.h"

namespace vig {

CTrayAlertDlg::CTrayAlertDlg(UINT templateId, HWND owner, HINSTANCE resources, const Traits& traits,
                             const Watch& watch) noexcept
    : CWatchingWaitDlg(templateId, owner, resources, traits, watch)
{
}

void CTrayAlertDlg::OnCommand(int id, UINT code)
{
    if (id == IDCANCEL && code == BN_CLICKED) {
        OnStop();
        return;
    }
    Default();
}

void CTrayAlertDlg::OnStop()
{
    TraceScope trace(TraceName(L"OnCancel").c_str());
    GreyButtons({IDCANCEL});
    CancelJob(kTrayAlertCancelReason);
    trace.Print(L"After m_pProgressIFTask->CancelJob()\n");
    // Ending as stopped, not solved, keeps the job's wait reason from being cleared.
    EndDialog(kWaitDialogStopped);
}

} // namespace vig
