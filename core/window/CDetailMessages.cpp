// The status window's messages: the dispatch of its window procedure, the requests of other status
// windows, its timers, and how it behaves as a window (closing, size, moves, the session's end,
// colours).
#include "window/CDetail.h"

#include "base/WindowMessages.h"
#include "portable/ids/ControlIds.h"
#include "status/portable/StatusNumbers.h"
#include "trace/TraceScope.h"
#include "window/portable/RequestBlock.h"

#include <algorithm>
#include <utility>

namespace vig {

namespace {

// The status controls painted on the white brush.
constexpr int kWhiteStatics[] = {kIdcStatusMessage, kIdcTroubleIcon,     kIdcDocumentName, kIdcSheets,
                                 kIdcRemainingTime, kIdcPaper,           kIdcDocumentLine, kIdcInkNote,
                                 kIdcTipText,       kIdcTipIcon,         kIdcInkLabels[0], kIdcInkLabels[1],
                                 kIdcInkLabels[2],  kIdcInkLabels[3],    kIdcInkLabels[4], kIdcInkLabels[5],
                                 kIdcStatusTitle,   kIdcRemainingPrints, kIdcCartridgeLine};

} // namespace

// The messages handled by number: the worker threads' and other status windows' WM_USER-based ones,
// and the window's own that have no typed handler (nothing to decode). Everything else goes to the
// typed handlers through the window base.
LRESULT CDetail::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_USERADDJOB:
        OnAddJob(static_cast<DWORD>(lParam), static_cast<DWORD>(wParam));
        return TRUE;
    case WM_USERDETAIL:
        OnUserDetail();
        return TRUE;
    case WM_USERSETWAITDLG:
        m_hWaitDlg = reinterpret_cast<HWND>(lParam);
        return TRUE;
    case WM_RESULT_BDDEVICEID:
        UpdateStatus(kReasonDeviceId, ResultOfMessage(wParam));
        return TRUE;
    case WM_RESULT_BDSTCHANNEL:
        UpdateStatus(kReasonStatusChannel, ResultOfMessage(wParam));
        return TRUE;
    case WM_RESULT_BDSTATUS:
        if (!m_bTroubleBusy) UpdateStatus(kReasonStatusResult, ResultOfMessage(wParam));
        return TRUE;
    case WM_USERUPDATESTATUS:
        UpdateStatus(static_cast<int>(wParam), 0);
        return TRUE;
    case WM_PROGRESSIF_STATUS:
        OnProgressIFStatus(wParam, lParam);
        return TRUE;
    case WM_PROGRESSIF_WAIT:
        OnProgressIFWait(lParam);
        return TRUE;
    case WM_BDSENDREV:
        OnBdSendRev(wParam, lParam);
        return TRUE;
    // The move loop and the moves go on to the default handling too.
    case WM_ENTERSIZEMOVE:
        m_bInMove = true;
        return FALSE;
    case WM_EXITSIZEMOVE:
        m_bInMove = false;
        return FALSE;
    case WM_MOVE:
        m_Placement.OnMove(m_hWnd);
        return FALSE;
    case WM_QUERYNEWPALETTE:
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return TRUE;
    default:
        return CModelessDialog::WindowProc(message, wParam, lParam);
    }
}

BOOL CDetail::OnInit()
{
    // The window's own start, under its own name.
    return OnInitDialog();
}

// Requests ------------------------------------------------------------------------------------------

void CDetail::OnAddJob(DWORD jobId, DWORD option)
{
    TraceScope trace(L"WM_USERADDJOB");
    trace.Print(L"JobID : 0x%08x, Option : 0x%08x\n", jobId, option);
    m_ProgressMeter.AddPMJob(jobId, option);
}

BOOL CDetail::OnCopyData(HWND, const COPYDATASTRUCT& copy)
{
    HandleRequest(static_cast<const BYTE*>(copy.lpData), copy.cbData);
    return TRUE;
}

void CDetail::HandleRequest(const BYTE* block, std::size_t size)
{
    TraceScope trace(L"CDetail::HandleRequest");
    const WindowRequest request = ReadRequestBlock(block, block ? size : 0);
    trace.Print(L"Request dialog : %d\n", static_cast<int>(request.kind));
    if (request.kind == WindowRequestKind::Detail) ::SendMessageW(m_hWnd, WM_USERDETAIL, 0, 0);
    if (request.kind == WindowRequestKind::AddJob)
        ::SendMessageW(m_hWnd, WM_USERADDJOB, request.option, static_cast<LPARAM>(request.jobId));
}

void CDetail::OnUserDetail()
{
    TraceScope trace(L"WM_USERDETAIL");
    m_bAutoHide = false;
    if (m_iDialogType == VIG_DLGTYPE_POPUP || m_iDialogType == VIG_DLGTYPE_DETAIL) {
        if (m_hWaitDlg) ::SetForegroundWindow(m_hWaitDlg);
        return;
    }
    if (m_iDialogType != VIG_DLGTYPE_HIDEPROGRESS) return;
    m_Placement.SetPopupMode(false);
    ReplaceStatus(ForcedStatus(kStatusSearching));
    ShowStatus();
    m_iDialogType = VIG_DLGTYPE_DETAIL;
    m_DialogView.ChangeDialogType(m_iDialogType);
    m_Placement.Place(m_hWnd, m_iDialogType);
}

void CDetail::OnTimer(UINT_PTR timer)
{
    TraceScope trace(L"CDetail::OnTimer");
    trace.Print(L"Enter CDetail::OnTimer nIDEvent = %d\n", static_cast<int>(timer));
    if (m_CommErrGrace.OnTimer(m_hWnd, timer)) return;
    if (CResetRetry::IsTimer(timer)) {
        // A stop's cancel waited for its reset to go out first.
        if (m_ResetRetry.OnTimer(m_hWnd, m_pReset.get()) && m_dwCancelAfterReset != 0)
            m_Jobs.CancelJob(std::exchange(m_dwCancelAfterReset, 0));
        return;
    }
    if (OnWaitTimer(trace, timer)) return;
    OnProgressTimer(trace, timer);
}

// The window -----------------------------------------------------------------------------------------

void CDetail::OnDrawItem(int id, const DRAWITEMSTRUCT& item)
{
    if (!m_DialogView.OnDrawItem(id, &item)) Default();
}

void CDetail::OnClose()
{
    // Closing is enabled only while the main button is the plain close button.
    const HMENU menu = ::GetSystemMenu(m_hWnd, FALSE);
    const UINT state = menu ? ::GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) : 0;
    if (!(state & (MF_GRAYED | MF_DISABLED))) Close(IDCANCEL, 2);
}

void CDetail::OnSize(UINT kind, int, int)
{
    // The system menu follows the window's state; the size change goes on to the default handling.
    if (const HMENU menu = ::GetSystemMenu(m_hWnd, FALSE)) {
        if (kind == SIZE_RESTORED) {
            ::EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | MF_GRAYED);
            if (m_iDialogType == VIG_DLGTYPE_PROGRESS) ::EnableMenuItem(menu, SC_MINIMIZE, MF_BYCOMMAND | MF_ENABLED);
            m_DialogView.SetTitle();
        } else if (kind == SIZE_MINIMIZED) {
            ::EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | MF_ENABLED);
            ::EnableMenuItem(menu, SC_MINIMIZE, MF_BYCOMMAND | MF_GRAYED);
        }
    }
    Default();
}

void CDetail::OnMoving(UINT, RECT& rect)
{
    // Moving never resizes the window.
    // The size is the one the views were last stacked to.
    if (m_DialogView.Width() <= 0) {
        Default();
        return;
    }
    rect.right = rect.left + m_DialogView.Width();
    rect.bottom = rect.top + m_DialogView.Height();
}

void CDetail::OnWindowPosChanging(WINDOWPOS& pos)
{
    if (m_iDialogType == VIG_DLGTYPE_HIDEPROGRESS && (pos.flags & SWP_SHOWWINDOW)) {
        pos.flags &= ~SWP_SHOWWINDOW;
        pos.flags |= SWP_HIDEWINDOW;
    }
    Default();
}

void CDetail::OnActivate(UINT state, bool, HWND)
{
    if (state != WA_INACTIVE && m_hWaitDlg && !::IsWindowVisible(m_hWnd)) ::SetForegroundWindow(m_hWaitDlg);
    Default();
}

void CDetail::OnEndSession(bool ending, UINT)
{
    if (!ending) return;
    m_ProgressMeter.Destroy();
    EndProc();
}

LRESULT CDetail::OnPowerBroadcast(UINT event, LPARAM)
{
    if (event == PBT_APMSUSPEND) {
        m_ProgressMeter.Destroy();
        Close(IDCANCEL, 2);
    }
    return TRUE;
}

HBRUSH CDetail::OnCtlColor(HDC dc, HWND control, UINT message)
{
    // Only the dialog and its static controls have colours of their own.
    if (message != WM_CTLCOLORDLG && message != WM_CTLCOLORSTATIC) return reinterpret_cast<HBRUSH>(Default());
    const int id = control ? ::GetDlgCtrlID(control) : 0;
    if (id == kIdcInkOrderButton && m_hHighlightBrush) return m_hHighlightBrush.Get();
    if (!control || std::find(std::begin(kWhiteStatics), std::end(kWhiteStatics), id) != std::end(kWhiteStatics)) {
        ::SetBkMode(dc, TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    }
    return reinterpret_cast<HBRUSH>(Default());
}

} // namespace vig
