/*
 * Asks the user to turn the sheets over and waits for an answer or for the job to move on. DoModal
 * counts the dialog as running and enters the base, whose window procedure calls OnInitDialog.
 * That places the window, picks the message control before filling it, and takes the meter's
 * notices before it asks for the wait reason again. Buttons and notices lead to EndDialog, which
 * withdraws from the status window before the base gives the notices back.
 */
#include "alert/CDoubleSidesDlg.h"

#include "alert/portable/WaitDialogPlacement.h"
#include "base/WindowMessages.h"
#include "progress/CProgressMeter.h"
#include "resource/MessageBox.h"
#include "resource/ResString.h"
#include "resource/ResourceModule.h"
#include "trace/TraceScope.h"
#include "win/LibraryLoad.h"
#include "win/OsVersion.h"
#include "win/Window.h"

#include <richedit.h>

#include <atomic>
#include <cstdint>

namespace vig {

namespace {

// A count, not a flag, so that the end of one run does not clear the mark of another that still
// goes on.
std::atomic<int> g_runningDialogs{0};

// Counts a running dialog for one scope.
class RunningMark {
public:
    RunningMark() noexcept { ++g_runningDialogs; }
    ~RunningMark() { --g_runningDialogs; }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;
};

constexpr DWORD kUnicodeCodePage = 1200;

} // namespace

// With watchesStatus false the base opens no status channel and accepts an empty printer name.
CDoubleSidesDlg::CDoubleSidesDlg(HWND owner, HINSTANCE resources) noexcept
    : CPrintWaitDlg(kIddDoubleSided, owner, resources, Traits{L"CDoubleSidesDlg", false, false, false})
{
}

bool CDoubleSidesDlg::IsRunning() { return g_runningDialogs.load() > 0; }

int CDoubleSidesDlg::DoModal(DWORD waitReason, CProgressMeter* meter, int connectionType,
                             const std::wstring& printerName, DWORD jobId, bool byPort)
{
    // Lives until the base returns, so the count drops on each way out, also the early ones for a
    // null meter or a zero job.
    RunningMark running;
    return CPrintWaitDlg::DoModal(waitReason, meter, connectionType, printerName, jobId, byPort);
}

void CDoubleSidesDlg::EndDialog(int result)
{
    // The zero handle takes back the one sent in OnInitDialog. It is sent, not posted, so the
    // status window has dealt with it before the base ends the dialog.
    if (m_bRegistered && m_hWndStatus) {
        ::SendMessageW(m_hWndStatus, WM_USERSETWAITDLG, 0, 0);
        m_bRegistered = false;
    }
    CPrintWaitDlg::EndDialog(result);
}

// Replaces the base's version without calling it: the notices are taken here, and a job without a
// wait reason ends the dialog with 2, where the base ends with 1.
BOOL CDoubleSidesDlg::OnInitDialog()
{
    TraceScope trace(L"CDoubleSidesDlg::OnInitDialog");
    PlaceAtStatusWindow();
    ::EnableMenuItem(::GetSystemMenu(m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);

    std::wstring message;
    LoadResString(message, kIdsDoubleSidedMessage, m_hInstance);
    // Chooses m_hMessage, so it must come before SetMessage, which does nothing while that is
    // null.
    JudgeRtlRightReading(message);
    // This is the reason the caller passed. It is checked before the notices are taken, so there
    // are none to give back on this way out.
    if (m_dwWaitReason != kWaitTurnOver) {
        trace.Print(L"wait reason %#x: nothing to show\n", m_dwWaitReason);
        EndDialog(kWaitDialogSolved);
        return FALSE;
    }
    SetMessage(message);

    // The former window is kept so that EndDialog, or DoModal after a failed run, can put it back.
    m_hPrevNoticeWnd = m_pProgressIFTask->ExchangeNoticeWindow(m_hWnd);
    m_bNoticesTaken = true;
    DWORD reason = 0;
    if (!m_pProgressIFTask->GetWaitReason(&reason)) {
        trace.Print(L"no wait reason: end\n");
        EndDialog(kWaitDialogStopped);
        return FALSE;
    }
    // The job may have moved on since DoModal was called; then there is nothing left to turn over.
    if (reason != kWaitTurnOver) {
        trace.Print(L"wait reason now %#x: end\n", reason);
        EndDialog(kWaitDialogSolved);
        return FALSE;
    }

    ShowPicture();
    ComeToFront(kIdcDsContinue);
    // Registered after the early exits, so that a dialog ended above is not announced; the flag
    // tells EndDialog to take it back.
    if (m_hWndStatus) {
        ::SendMessageW(m_hWndStatus, WM_USERSETWAITDLG, 0, reinterpret_cast<LPARAM>(m_hWnd));
        m_bRegistered = true;
    }
    return FALSE; // the focus is set
}

void CDoubleSidesDlg::PlaceAtStatusWindow()
{
    RECT dialog{};
    ::GetWindowRect(m_hWnd, &dialog);
    // Without a status window the dialog's own rectangle stands for the owner's, so the placement
    // starts from the corner it already has.
    RECT owner = dialog;
    if (m_hWndStatus) ::GetWindowRect(m_hWndStatus, &owner);
    // SM_CYFULLSCREEN is the client height of a maximised window, so the caption height is added
    // to get the whole height.
    const int screenWidth = ::GetSystemMetrics(SM_CXFULLSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYFULLSCREEN) + ::GetSystemMetrics(SM_CYCAPTION);
    const DialogOrigin origin = PlaceAtOwnerCorner(owner.left, owner.top, dialog.right - dialog.left,
                                                   dialog.bottom - dialog.top, screenWidth, screenHeight);
    // Systems below major version 5 get a plain move; a failed version read takes the other
    // branch, like the newer systems.
    OSVERSIONINFOW version{};
    if (ReadOsVersion(version) && version.dwMajorVersion < 5) {
        ::SetWindowPos(m_hWnd, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    } else {
        // Over the user's windows once, without staying on top of them.
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, origin.x, origin.y, 0, 0, SWP_NOSIZE);
        ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    // The full-screen area may reach under the taskbar.
    Window(m_hWnd).KeepInWorkArea();
}

void CDoubleSidesDlg::JudgeRtlRightReading(const std::wstring& message)
{
    TraceScope trace(L"CDoubleSidesDlg::JudgeRtlRightReading");
    const HWND text = ::GetDlgItem(m_hWnd, kIdcDsMessage);
    // The plain text control is the default. CreateRichEdit replaces it only on success, so each
    // early return below leaves it in use.
    m_hMessage = text;
    const bool rtlStyle = (::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) & WS_EX_RTLREADING) != 0;
    // One sign is enough: the dialog's right-to-left reading style, or a message that
    // HasRightToLeftText accepts.
    if (!rtlStyle && !HasRightToLeftText(message.c_str())) {
        trace.Print(L"Window style is not RTL\n");
        return;
    }
    trace.Print(L"Window style is RTL\n");
    if (!text || !CreateRichEdit()) {
        trace.Print(L"RichEdit not created: the text control stays\n");
        return;
    }
    // The text control is hidden only now that its replacement exists; CreateRichEdit needed it
    // for size, style and font.
    trace.Print(L"RichEdit old handle = %#x\n", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(text)));
    ::ShowWindow(text, SW_HIDE);
}

bool CDoubleSidesDlg::CreateRichEdit()
{
    const HWND text = ::GetDlgItem(m_hWnd, kIdcDsMessage);
    // Loading the library registers the RichEdit class that CreateWindowExW names below, so it has
    // to come first.
    if (!m_hRichEditLib) m_hRichEditLib.Reset(LoadSystemLibrary(L"RichEd32.Dll"));
    if (!m_hRichEditLib) return false;
    RECT size{};
    ::GetWindowRect(text, &size);
    const int width = size.right - size.left;
    const int height = size.bottom - size.top;
    const RECT client = DialogWindow().ClientRect();
    // Centred in the client area: a client 400 wide and a control 300 wide give x = 50.
    const int x = ((client.right - client.left) - width) / 2;
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(text, GWL_STYLE)) | WS_VISIBLE;
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(text, GWL_EXSTYLE)) | WS_EX_RTLREADING | WS_EX_RIGHT;
    // Owned by the dialog, which destroys it with itself.
    const HWND rich =
        ::CreateWindowExW(exStyle, L"RichEdit", L"DbSideRichEditWnd", style | ES_RIGHT, x, kRichEditTop, width, height,
                          m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdcDsRichEdit)), m_hInstance, nullptr);
    if (!rich) return false;
    // An edit control's character format is its font.
    ::SendMessageW(rich, WM_SETFONT, ::SendMessageW(text, WM_GETFONT, 0, 0), FALSE);
    ::SetWindowPos(rich, text, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Handle and flag change together, and only once the window exists, because SetMessage chooses
    // its messages for the handle by the flag.
    m_hMessage = rich;
    m_bRichEdit = true;
    return true;
}

void CDoubleSidesDlg::SetMessage(const std::wstring& message)
{
    // Null when the template has no control of that number; the dialog then goes on without the
    // message.
    if (!m_hMessage) return;
    if (m_bRichEdit) {
        ::SendMessageW(m_hMessage, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(::GetSysColor(COLOR_BTNFACE)));
        SETTEXTEX text{ST_DEFAULT, kUnicodeCodePage};
        // A zero reply counts as text not set, and the plain window-text call fills the control
        // instead.
        if (!::SendMessageW(m_hMessage, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&text),
                            reinterpret_cast<LPARAM>(message.c_str())))
            ::SetWindowTextW(m_hMessage, message.c_str());
    } else {
        ::SetWindowTextW(m_hMessage, message.c_str());
    }
    // Comes after the text is set, since the line count depends on it.
    FitFrameToText();
}

void CDoubleSidesDlg::FitFrameToText()
{
    // Lines that do not fit need the scroll bar, and a frame shows where the text scrolls.
    const auto lines = static_cast<int>(::SendMessageW(m_hMessage, EM_GETLINECOUNT, 0, 0));
    // Stays 0 when no device context or metrics can be had, and then nothing counts as scrolling.
    int lineHeight = 0;
    if (const HDC dc = ::GetDC(m_hMessage)) {
        // A context from GetDC starts with the system font, so the control's own font is selected
        // for measuring and the previous one put back before the release.
        const HGDIOBJ previous =
            ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hMessage, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        if (::GetTextMetricsW(dc, &metrics)) lineHeight = metrics.tmHeight;
        ::SelectObject(dc, previous);
        ::ReleaseDC(m_hMessage, dc);
    }
    RECT client{};
    ::GetClientRect(m_hMessage, &client);
    const bool scrolls = lines * lineHeight > client.bottom - client.top;
    auto style = ::GetWindowLongPtrW(m_hMessage, GWL_STYLE);
    auto exStyle = ::GetWindowLongPtrW(m_hMessage, GWL_EXSTYLE);
    // The bits are set or cleared, as the control may already carry them. Changed frame styles
    // take effect only with the SWP_FRAMECHANGED call at the end.
    style = scrolls ? (style | WS_BORDER) : (style & ~static_cast<LONG_PTR>(WS_BORDER));
    exStyle = scrolls ? (exStyle | WS_EX_CLIENTEDGE) : (exStyle & ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE));
    ::SetWindowLongPtrW(m_hMessage, GWL_STYLE, style);
    ::SetWindowLongPtrW(m_hMessage, GWL_EXSTYLE, exStyle);
    ::ShowScrollBar(m_hMessage, SB_VERT, scrolls ? TRUE : FALSE);
    ::SetWindowPos(m_hMessage, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CDoubleSidesDlg::ShowPicture()
{
    // The current bitmap module goes first and the dialog's own module is the fallback. A null one
    // is skipped because LoadImageW would look among the system's images.
    for (const HMODULE module : {CurrentBitmapModule(), static_cast<HMODULE>(m_hInstance)}) {
        if (!module) continue;
        // A static control does not take ownership of a bitmap given by STM_SETIMAGE, so a member
        // keeps it while it is shown.
        m_hPicture.Reset(static_cast<HBITMAP>(::LoadImageW(module, MAKEINTRESOURCEW(kIdbDoubleSided), IMAGE_BITMAP,
                                                           kPictureWidth, kPictureHeight, LR_DEFAULTCOLOR)));
        if (m_hPicture) break;
    }
    const HWND picture = ::GetDlgItem(m_hWnd, kIdcDsPicture);
    if (!picture || !m_hPicture) return;
    ::SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hPicture.Get()));
    ::SetWindowPos(picture, nullptr, 0, 0, kPictureWidth, kPictureHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDoubleSidesDlg::OnProgressIFWait(WPARAM wParam, LPARAM lParam)
{
    // Posted, so that this handler can end the dialog without waiting for the status window to act
    // on the new reason.
    if (m_hWndStatus) ::PostMessageW(m_hWndStatus, WM_PROGRESSIF_WAIT, wParam, lParam);
    EndDialog(kWaitDialogStopped);
}

void CDoubleSidesDlg::OnMove()
{
    // The shown flag keeps out the moves made by PlaceAtStatusWindow during setup, and a visible
    // status window stays where it is.
    if (!m_bShown || !m_hWndStatus || ::IsWindowVisible(m_hWndStatus)) return;
    RECT dialog{};
    ::GetWindowRect(m_hWnd, &dialog);
    ::SetWindowPos(m_hWndStatus, nullptr, dialog.left, dialog.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CDoubleSidesDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_USERWAITDLGERROR:
        // Ends the dialog but leaves the job alone: nothing is cancelled here.
        EndDialog(kWaitDialogStopped);
        return TRUE;
    case WM_MOVE:
        OnMove();
        return FALSE;
    default:
        return CPrintWaitDlg::WindowProc(message, wParam, lParam);
    }
}

void CDoubleSidesDlg::OnCommand(int id, UINT code)
{
    if (code == BN_CLICKED && id == kIdcDsContinue) {
        GreyButtons({kIdcStopButton, kIdcDsContinue});
        EndDialog(kWaitDialogSolved);
        return;
    }
    if (code == BN_CLICKED && id == kIdcStopButton) {
        // The job's end comes back as a progress notice, which ends the dialog with 2.
        GreyButtons({kIdcStopButton, kIdcDsContinue});
        // No EndDialog here, unlike the base's OnResumeOrStop: the dialog stays open with both
        // buttons grey until the notice comes.
        CancelJob(kCancelReason);
        return;
    }
    Default();
}

HBRUSH CDoubleSidesDlg::OnCtlColor(HDC dc, HWND control, UINT message)
{
    // This serves the plain text control; the rich edit control gets its background from
    // EM_SETBKGNDCOLOR in SetMessage. The brush belongs to the system and must not be deleted.
    if (message == WM_CTLCOLORSTATIC && control == m_hMessage) {
        ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
        return ::GetSysColorBrush(COLOR_BTNFACE);
    }
    return CPrintWaitDlg::OnCtlColor(dc, control, message);
}

} // namespace vig
