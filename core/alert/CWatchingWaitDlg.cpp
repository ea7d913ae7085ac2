#include "alert/CWatchingWaitDlg.h"

#include "base/WindowMessages.h"
#include "status/CPrinterStatus.h"
#include "trace/TraceScope.h"

namespace vig {

namespace {

// A status reply that long holds no more than its header.
constexpr DWORD kShortestReply = 10;

} // namespace

CWatchingWaitDlg::CWatchingWaitDlg(UINT templateId, HWND owner, HINSTANCE resources, const Traits& traits,
                                   const Watch& watch) noexcept
    : CPrintWaitDlg(templateId, owner, resources, traits), m_Watch(watch)
{
}

BOOL CWatchingWaitDlg::OnInitDialog()
{
    TraceScope trace(TraceName(L"OnInitDialog").c_str());
    if (!CPrintWaitDlg::OnInitDialog()) return FALSE;
    ::ShowWindow(m_hWnd, SW_HIDE);
    if (m_Watch.ownReason != 0 && m_dwWaitReason != m_Watch.ownReason) {
        trace.Print(L"not my wait reason: %#x\n", m_dwWaitReason);
        EndDialog(kWaitDialogSolved);
        return FALSE;
    }
    m_bWatching = true;
    return FALSE; // hidden: no focus to set
}

void CWatchingWaitDlg::OnResultBDStatus(WPARAM wParam, LPARAM)
{
    TraceScope trace((L"Enter " + TraceName(L"OnResultBDStatus")).c_str());
    if (!m_bWatching) return;
    const int result = ResultOfMessage(wParam);
    const bool replied = result > 0 && m_pStatChannel && m_pStatChannel->LastReplySize() > kShortestReply;
    if (!replied && m_bShown) {
        // Once the user sees the dialog, a reply that does not come (a slow or busy printer) is no
        // sign that the condition is gone: ask again.
        trace.Print(L"no status (%d): ask again\n", result);
        if (!StartStatusPass()) EndDialog(kWaitDialogSolved);
        return;
    }
    if (!replied) {
        trace.Print(L"no status (%d): dialog end\n", result);
        EndDialog(kWaitDialogSolved);
        return;
    }
    const std::unique_ptr<CPrinterStatus> status = StatusFromLastReply();
    if (!status || !status->HasReply() || !m_Watch.conditionHolds(status->Buff())) {
        trace.Print(L"%s", m_Watch.goneLine);
        EndDialog(kWaitDialogSolved);
        return;
    }
    if (!m_bShown) {
        trace.Print(L"%s", m_Watch.shownLine);
        ComeToFront(m_Watch.focusId);
    }
    if (!StartStatusPass()) trace.Print(L"status thread not restarted\n");
}

} // namespace vig
