// The status window's handling of jobs that wait for the user: each wait reason the progress meter
// reports gets its dialog, one after the other, while progress updates wait.
#include "window/CDetail.h"

#include "alert/WaitDialogs.h"
#include "base/WindowMessages.h"
#include "portable/ids/ControlIds.h"
#include "portable/ids/TimerIds.h"
#include "progress/portable/WaitReasons.h"
#include "trace/TraceScope.h"
#include "win/Window.h"
#include "window/portable/DialogCondition.h"

namespace vig {

namespace {

constexpr UINT kWaitTimerMs = 100;

} // namespace

void CDetail::OnProgressIFWait(LPARAM lParam)
{
    TraceScope trace(L"CDetail::OnProgressIFWait");
    const DWORD jobId = static_cast<DWORD>(lParam);
    trace.Print(L"Enter CDetail::OnProgressIFWait wParam = %d, lParam = %#x\n", 0, jobId);
    if (jobId == 0) {
        trace.Print(L"Exit CDetail::OnProgressIFWait JobID = 0\n");
        return;
    }
    if (m_iEndFlag == 1) return;
    if (m_bInMove) {
        // Dialogs wait until the window has its place; OnTimer posts the job again.
        m_dwWaitJobId = jobId;
        if (!m_hWaitTimer) m_hWaitTimer = ::SetTimer(m_hWnd, kTimerWait, kWaitTimerMs, nullptr);
        return;
    }
    // A pass that meets another window's double-sided dialog gives the flag back as it found it.
    const bool outerPass = m_bDispWaitDlg;
    m_bDispWaitDlg = true;
    if (::IsIconic(m_hWnd)) ::ShowWindow(m_hWnd, SW_RESTORE);

    DWORD reason = 0;
    while (m_iEndFlag == 0 && m_ProgressMeter.GetWaitReason(&reason)) {
        m_dwWaitJobId = 0;
        const WaitDialogRequest request = WaitRequest(reason, jobId);
        bool hidden = false;
        if ((reason == kWaitDoubleSidedFirst || reason == kWaitDoubleSided) &&
            !MayRunDoubleSided(trace, outerPass, hidden))
            return;

        const int result = RunWaitDialog(request);
        if (hidden && m_iEndFlag == 0 && m_iDialogType != VIG_DLGTYPE_HIDEPROGRESS) {
            // It followed the dialog's moves while hidden: back whole in the work area.
            Window(m_hWnd).KeepInWorkArea();
            ::ShowWindow(m_hWnd, SW_SHOWNA);
        }
        if (m_iEndFlag == 1) return;

        if (reason == kWaitChipCheck) {
            if (result == kWaitJobStopped) {
                trace.Print(L"*** Cancel job ***\n");
                ::SendMessageW(m_hWnd, WM_COMMAND, kIdcStopButton, 0);
                break;
            }
            // The user chose to go on: the printer continues with the checked cartridges. Without a
            // decision the reason is only cleared.
            if (result == kWaitSolved && m_pReset) m_pReset->QueueChipReplacement();
        } else if (result == kWaitJobStopped) {
            m_Jobs.Disarm();
            break;
        }
        trace.Print(L"CProgressMeter::ClearWaitReason\n");
        trace.Print(L"dwWaitReason = 0x%08x\n", reason);
        m_ProgressMeter.ClearWaitReason(reason);
    }
    m_bDispWaitDlg = false;
    trace.Print(L"SendMessage(WM_PROGRESSIF_STATUS) before\n");
    ::SendMessageW(m_hWnd, WM_PROGRESSIF_STATUS, 2, 0);
    trace.Print(L"SendMessage(WM_PROGRESSIF_STATUS) after\n");
    trace.Print(L"Exit CDetail::OnProgressIFWait\n");
}

bool CDetail::MayRunDoubleSided(TraceScope& trace, bool outerPass, bool& hidden)
{
    if (IsDoubleSidedDialogRunning()) {
        trace.Print(L"WaitDialog is running. return 0\n");
        m_bDispWaitDlg = outerPass;
        return false;
    }
    const int statusNumber = m_pPrinterStatus ? m_pPrinterStatus->GetRealStatusNo() : 0;
    if (m_pPrinterStatus && HoldsWaitingJob(statusNumber) && IsErrorStatus(*m_pPrinterStatus)) {
        trace.Print(L"Reserve processing (error status)\n");
        m_bDispWaitDlg = false;
        return false;
    }
    if (!(StaysBesideWaitDialog(statusNumber) && m_iDialogType != VIG_DLGTYPE_PROGRESS)) {
        trace.Print(L"Main Dialog hides\n");
        ::ShowWindow(m_hWnd, SW_HIDE);
        hidden = true;
    }
    return true;
}

WaitDialogRequest CDetail::WaitRequest(DWORD reason, DWORD jobId)
{
    WaitDialogRequest request;
    request.owner = m_hWnd;
    request.waitReason = reason;
    request.meter = &m_ProgressMeter;
    request.connectionType = NetworkFlag();
    request.printerName = OpenName();
    request.byPort = m_bUsePort;
    request.datFileName = m_szDatFileName;
    request.jobId = jobId;
    return request;
}

bool CDetail::OnWaitTimer(TraceScope& trace, UINT_PTR timer)
{
    if (timer != kTimerWait) return false;
    ::PostMessageW(m_hWnd, WM_PROGRESSIF_WAIT, 0, static_cast<LPARAM>(m_dwWaitJobId));
    ::KillTimer(m_hWnd, kTimerWait);
    m_hWaitTimer = 0;
    m_dwWaitJobId = 0;
    trace.Print(L"Exit CDetail::OnTimer nIDEvent == m_hWaitTimer\n");
    return true;
}

void CDetail::StopWaitTimer()
{
    if (m_hWnd) ::KillTimer(m_hWnd, kTimerWait);
    m_hWaitTimer = 0;
}

} // namespace vig
