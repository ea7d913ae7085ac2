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

namespace vig {

namespace {

// The status controls painted on the white brush.
constexpr int kWhiteStatics[] = {kIdcStatusMessage, kIdcTroubleIcon,     kIdcDocumentName, kIdcSheets,
                                 kIdcRemainingTime, kIdcPaper,           kIdcDocumentLine, kIdcInkNote,
                                 kIdcTipText,       kIdcTipIcon,         kIdcInkLabels[0], kIdcInkLabels[1],
                                 kIdcInkLabels[2],  kIdcInkLabels[3],    kIdcInkLabels[4], kIdcInkLabels[5],
                                 kIdcStatusTitle,   kIdcRemainingPrints, kIdcCartridgeLine};

} // namespace

LRESULT CDetail::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_USERADDJOB:
    case WM_USERDETAIL:
    case WM_COPYDATA:
    case WM_USERSETWAITDLG:
        return OnRequestMessage(message, wParam, lParam);
    case WM_RESULT_BDDEVICEID:
    case WM_RESULT_BDSTCHANNEL:
    case WM_RESULT_BDSTATUS:
    case WM_USERUPDATESTATUS:
    case WM_PROGRESSIF_STATUS:
    case WM_PROGRESSIF_WAIT:
    case WM_BDSENDREV:
        return OnWorkerMessage(message, wParam, lParam);
    case WM_TIMER:
        OnTimer(wParam);
        return TRUE;
    case WM_DRAWITEM:
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_CLOSE:
        return OnUserMessage(message, wParam, lParam);
    case WM_SIZE:
    case WM_MOVING:
    case WM_ENTERSIZEMOVE:
    case WM_EXITSIZEMOVE:
    case WM_MOVE:
    case WM_WINDOWPOSCHANGING:
    case WM_ACTIVATE:
        return OnPlaceMessage(message, wParam, lParam);
    case WM_ENDSESSION:
    case WM_POWERBROADCAST:
    case WM_QUERYNEWPALETTE:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        return OnSystemMessage(message, wParam, lParam);
    default:
        return FALSE;
    }
}

INT_PTR CDetail::OnRequestMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_USERADDJOB:
        OnAddJob(static_cast<DWORD>(lParam), static_cast<DWORD>(wParam));
        break;
    case WM_USERDETAIL:
        OnUserDetail();
        break;
    case WM_COPYDATA:
        OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        break;
    case WM_USERSETWAITDLG:
        m_hWaitDlg = reinterpret_cast<HWND>(lParam);
        break;
    default:
        return FALSE;
    }
    return TRUE;
}

INT_PTR CDetail::OnWorkerMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_RESULT_BDDEVICEID:
        UpdateStatus(kReasonDeviceId, ResultOfMessage(wParam));
        break;
    case WM_RESULT_BDSTCHANNEL:
        UpdateStatus(kReasonStatusChannel, ResultOfMessage(wParam));
        break;
    case WM_RESULT_BDSTATUS:
        if (!m_bTroubleBusy) UpdateStatus(kReasonStatusResult, ResultOfMessage(wParam));
        break;
    case WM_USERUPDATESTATUS:
        UpdateStatus(static_cast<int>(wParam), 0);
        break;
    case WM_PROGRESSIF_STATUS:
        OnProgressIFStatus(wParam, lParam);
        break;
    case WM_PROGRESSIF_WAIT:
        OnProgressIFWait(lParam);
        break;
    case WM_BDSENDREV:
        OnBdSendRev(wParam, lParam);
        break;
    default:
        return FALSE;
    }
    return TRUE;
}

INT_PTR CDetail::OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DRAWITEM:
        return m_DialogView.OnDrawItem(static_cast<int>(wParam), reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))
                   ? TRUE
                   : FALSE;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam));
        return TRUE;
    case WM_SYSCOMMAND:
        return OnSysCommand(wParam) ? TRUE : FALSE;
    case WM_CLOSE:
        OnClose();
        return TRUE;
    default:
        return FALSE;
    }
}

// All go on to the default handling too, but a move that keeps the window's size.
INT_PTR CDetail::OnPlaceMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        OnSize(wParam);
        break;
    case WM_MOVING:
        return OnMoving(reinterpret_cast<RECT*>(lParam)) ? TRUE : FALSE;
    case WM_ENTERSIZEMOVE:
        m_bInMove = true;
        break;
    case WM_EXITSIZEMOVE:
        m_bInMove = false;
        break;
    case WM_MOVE:
        m_Placement.OnMove(m_hWnd);
        break;
    case WM_WINDOWPOSCHANGING:
        OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam));
        break;
    default:
        break;
    }
    return FALSE;
}

INT_PTR CDetail::OnSystemMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ENDSESSION:
        OnEndSession(wParam != 0);
        return TRUE;
    case WM_POWERBROADCAST:
        OnPowerBroadcast(wParam);
        return TRUE;
    case WM_QUERYNEWPALETTE:
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return TRUE;
    case WM_CTLCOLORDLG:
        return OnCtlColor(reinterpret_cast<HDC>(wParam), nullptr);
    case WM_CTLCOLORSTATIC:
        return OnCtlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    default:
        return FALSE;
    }
}

// Requests ------------------------------------------------------------------------------------------

void CDetail::OnAddJob(DWORD jobId, DWORD option)
{
    TraceScope trace(L"WM_USERADDJOB");
    trace.Print(L"JobID : 0x%08x, Option : 0x%08x\n", jobId, option);
    m_ProgressMeter.AddPMJob(jobId, option);
}

void CDetail::OnCopyData(const COPYDATASTRUCT* copy)
{
    if (!copy) return;
    HandleRequest(static_cast<const BYTE*>(copy->lpData), copy->cbData);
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
        m_ResetRetry.OnTimer(m_hWnd, m_pReset.get());
        return;
    }
    if (OnWaitTimer(trace, timer)) return;
    OnProgressTimer(trace, timer);
}

// The window -----------------------------------------------------------------------------------------

void CDetail::OnClose()
{
    // Closing is enabled only while the main button is the plain close button.
    const HMENU menu = ::GetSystemMenu(m_hWnd, FALSE);
    const UINT state = menu ? ::GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) : 0;
    if (!(state & (MF_GRAYED | MF_DISABLED))) Close(IDCANCEL, 2);
}

void CDetail::OnSize(WPARAM kind)
{
    const HMENU menu = ::GetSystemMenu(m_hWnd, FALSE);
    if (!menu) return;
    if (kind == SIZE_RESTORED) {
        ::EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | MF_GRAYED);
        if (m_iDialogType == VIG_DLGTYPE_PROGRESS) ::EnableMenuItem(menu, SC_MINIMIZE, MF_BYCOMMAND | MF_ENABLED);
        m_DialogView.SetTitle();
    } else if (kind == SIZE_MINIMIZED) {
        ::EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | MF_ENABLED);
        ::EnableMenuItem(menu, SC_MINIMIZE, MF_BYCOMMAND | MF_GRAYED);
    }
}

bool CDetail::OnMoving(RECT* rect)
{
    // Moving never resizes the window.
    // The size is the one the views were last stacked to.
    if (!rect || m_DialogView.Width() <= 0) return false;
    rect->right = rect->left + m_DialogView.Width();
    rect->bottom = rect->top + m_DialogView.Height();
    return true;
}

void CDetail::OnWindowPosChanging(WINDOWPOS* pos)
{
    if (m_iDialogType == VIG_DLGTYPE_HIDEPROGRESS && pos && (pos->flags & SWP_SHOWWINDOW)) {
        pos->flags &= ~SWP_SHOWWINDOW;
        pos->flags |= SWP_HIDEWINDOW;
    }
}

void CDetail::OnActivate(WORD state)
{
    if (state != WA_INACTIVE && m_hWaitDlg && !::IsWindowVisible(m_hWnd)) ::SetForegroundWindow(m_hWaitDlg);
}

void CDetail::OnEndSession(bool ending)
{
    if (!ending) return;
    m_ProgressMeter.Destroy();
    EndProc();
}

void CDetail::OnPowerBroadcast(WPARAM event)
{
    if (event != PBT_APMSUSPEND) return;
    m_ProgressMeter.Destroy();
    Close(IDCANCEL, 2);
}

INT_PTR CDetail::OnCtlColor(HDC dc, HWND control)
{
    const int id = control ? ::GetDlgCtrlID(control) : 0;
    if (id == kIdcInkOrderButton && m_hHighlightBrush) return reinterpret_cast<INT_PTR>(m_hHighlightBrush.Get());
    if (!control || std::find(std::begin(kWhiteStatics), std::end(kWhiteStatics), id) != std::end(kWhiteStatics)) {
        ::SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<INT_PTR>(::GetStockObject(WHITE_BRUSH));
    }
    return FALSE;
}

} // namespace vig
