// The status window's progress updates: the job snapshot follows the progress meter, the layout
// follows the job, and a finished job is shown for a second before the next update.
#include "window/CDetail.h"

#include "base/WindowMessages.h"
#include "portable/ids/TimerIds.h"
#include "trace/TraceScope.h"

namespace vig {

namespace {

constexpr UINT kProgressTimerMs = 1000;

} // namespace

void CDetail::OnProgressIFStatus(WPARAM source, LPARAM jobId)
{
    TraceScope trace(L"CDetail::OnProgressIFStatus");
    trace.Print(L"Enter CDetail::OnProgressIFStatus source = %d, lParam = %#x\n", static_cast<int>(source),
                static_cast<unsigned>(jobId));
    if (m_iEndFlag == 1) {
        trace.Print(L"progress meter thread end or primary thread end:return 0\n");
        return;
    }
    if (m_bDispWaitDlg) {
        trace.Print(L"m_bDispWaitDlg == TRUE\n");
        return;
    }
    if (m_bUseProgressTimer) {
        trace.Print(L"m_bUseProgressTimer == TRUE\n");
        return;
    }
    ProgressTimer();
    const int type = CheckDialogCondition(m_pPrinterStatus.get(), m_Jobs.Shown());
    if (type == 0) {
        Close(IDCANCEL, 2);
        return;
    }
    ShowStatus();
    if (m_Jobs.Snapshot().IsFinished()) {
        m_hProgressTimer = ::SetTimer(m_hWnd, kTimerProgress, kProgressTimerMs, nullptr);
        m_bUseProgressTimer = true;
    }
    trace.Print(L"Exit CDetail::OnProgressIFStatus\n");
}

void CDetail::ProgressTimer()
{
    TraceScope trace(L"CDetail::ProgressTimer");
    m_Jobs.Follow(trace, *m_pInk);
    PopupInkMonitor();
    trace.Print(L"CDetail::ProgressTimer : exit\n");
}

bool CDetail::OnProgressTimer(TraceScope& trace, UINT_PTR timer)
{
    if (timer != kTimerProgress) return false;
    if (m_TimerFlag) {
        trace.Print(L"Exit CDetail::OnTimer m_TimerFlag != 0\n");
        return true;
    }
    m_TimerFlag = true;
    trace.Print(L"Progress Timer\n");
    ::KillTimer(m_hWnd, kTimerProgress);
    m_hProgressTimer = 0;
    m_bUseProgressTimer = false;
    trace.Print(L"SendMessage(WM_PROGRESSIF_STATUS) before\n");
    ::SendMessageW(m_hWnd, WM_PROGRESSIF_STATUS, 1, 0);
    trace.Print(L"SendMessage(WM_PROGRESSIF_STATUS) after\n");
    m_TimerFlag = false;
    trace.Print(L"Exit CDetail::OnTimer\n");
    return true;
}

void CDetail::StopProgressTimer()
{
    if (m_hWnd) ::KillTimer(m_hWnd, kTimerProgress);
    m_hProgressTimer = 0;
}

} // namespace vig
