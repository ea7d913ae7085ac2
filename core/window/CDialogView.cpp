#include "window/CDialogView.h"

#include "window/TipHelp.h"
#include "window/portable/ButtonRules.h"
#include "window/portable/DialogTypeLayout.h"
#include "window/portable/TipRules.h"
#include "window/portable/ViewStacking.h"
#include "window/portable/WindowTitle.h"

#include "progress/CProgressInfo.h"
#include "registry/RegistryKey.h"
#include "resource/ResString.h"
#include "status/CPrinterStatus.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"
#include "win/Window.h"

namespace vig {

namespace {

constexpr wchar_t kDisplayTips[] = L"DisplayTips";

} // namespace

CDialogView::CDialogView() = default;
CDialogView::~CDialogView() = default;

std::array<CDialogViewBase*, 6> CDialogView::Views()
{
    return {&m_StatusView, &m_ProgressView, &m_SupportView, &m_InkTankView, &m_ButtonView, &m_TipView};
}

bool CDialogView::Initialize(HWND dialog, HINSTANCE resources, const DialogViewNames& names)
{
    TraceScope trace(L"CDialogView::Initialize");
    m_hDialog = dialog;
    m_hResources = resources;
    m_Names = names;
    m_StatusView.SetPrinterName(names.szPrinterName);
    for (CDialogViewBase* view : Views())
        if (!view->Initialize(dialog, resources, names.view)) return false;

    DWORD display = 1;
    if (!names.szUserKey.empty()) {
        RegistryKey key(HKEY_CURRENT_USER, names.szUserKey, KEY_READ);
        if (key.Open()) display = key.ReadNumber(kDisplayTips, 1);
    }
    m_TipView.SetDisplay(display != 0);

    const RECT window = Window(dialog).ScreenRect();
    m_nWidth = window.right - window.left;
    m_nHeight = window.bottom - window.top;
    m_iMainButton = kButtonClose;
    m_iSubButton = 0;
    m_ButtonView.SetButtons(m_iMainButton, m_iSubButton);
    return true;
}

void CDialogView::Release()
{
    for (CDialogViewBase* view : Views()) view->Release();
}

void CDialogView::EnableClose(bool enable) const
{
    ::EnableMenuItem(::GetSystemMenu(m_hDialog, FALSE), SC_CLOSE, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

void CDialogView::ApplyButtonsOfType(bool followStatus)
{
    const HMENU menu = ::GetSystemMenu(m_hDialog, FALSE);
    LONG_PTR style = ::GetWindowLongPtrW(m_hDialog, GWL_STYLE);
    if (followStatus) {
        m_ButtonView.SetButtons(m_iMainButton, m_iSubButton);
        EnableClose(m_iMainButton == kButtonClose);
        ::EnableMenuItem(menu, SC_MINIMIZE, MF_BYCOMMAND | MF_GRAYED);
        style &= ~static_cast<LONG_PTR>(WS_MINIMIZEBOX);
    } else {
        EnableClose(false);
        ::EnableMenuItem(menu, SC_MINIMIZE, MF_BYCOMMAND | MF_ENABLED);
        style |= WS_MINIMIZEBOX;
    }
    ::SetWindowLongPtrW(m_hDialog, GWL_STYLE, style);
    ::SetWindowPos(m_hDialog, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

int CDialogView::ChangeDialogType(int type)
{
    TraceScope trace(L"CDialogView::ChangeDialogType");
    const DialogTypeLayout* layout = LayoutOfDialogType(type);
    if (type == m_iDialogType || !layout) return m_iDialogType;
    trace.Print(L"DialogType %d -> %d\n", m_iDialogType, type);
    const int previous = m_iDialogType;
    m_iDialogType = type;
    SetTitle();

    m_StatusView.SetMode(layout->Of(ViewSlot::Status).mode);
    m_InkTankView.SetMode(layout->Of(ViewSlot::InkTank).mode);
    m_ButtonView.SetMode(layout->Of(ViewSlot::Button).mode);
    const std::array<CDialogViewBase*, 6> views = Views();
    for (std::size_t i = 0; i < views.size(); ++i) {
        views[i]->Show(layout->views[i].shown);
        views[i]->Enable(layout->views[i].enabled);
    }

    if (layout->stopBecomesClose) m_iMainButton = MainButtonOnTypeChange(type, m_iMainButton);
    ApplyButtonsOfType(layout->buttonsFollowStatus);

    if (::IsIconic(m_hDialog)) ::ShowWindow(m_hDialog, layout->buttonsFollowStatus ? SW_RESTORE : SW_SHOWNOACTIVATE);
    if (!layout->keepsInkDialog && m_hInkDialog) {
        if (::IsWindow(m_hInkDialog)) ::SendMessageW(m_hInkDialog, WM_CLOSE, 0, 0);
        m_hInkDialog = nullptr;
    }
    ChangeDialogSize();
    ShowForType();
    if (layout->focusesDefaultButton) m_ButtonView.SetDefaultFocus();
    return previous;
}

void CDialogView::ChangeDialogSize()
{
    TraceScope trace(L"CDialogView::ChangeDialogSize");
    const std::array<CDialogViewBase*, 6> views = Views();
    std::array<StackedView, 6> sizes{};
    for (std::size_t i = 0; i < views.size(); ++i) {
        int width = 0;
        views[i]->GetSize(width, sizes[i].height);
        sizes[i].shown = views[i]->IsShown();
    }
    const ViewStack stack =
        StackViews(sizes, ::GetSystemMetrics(SM_CYDLGFRAME), ::GetSystemMetrics(SM_CYCAPTION));
    // The stack is in the window's coordinates; the views move in the client area's.
    const RECT window = Window(m_hDialog).ScreenRect();
    POINT client{0, 0};
    ::ClientToScreen(m_hDialog, &client);
    const int offsetX = client.x - window.left;
    const int offsetY = client.y - window.top;
    for (std::size_t i = 0; i < views.size(); ++i)
        if (sizes[i].shown) views[i]->MoveTo(stack.x - offsetX, stack.tops[i] - offsetY);

    m_nWidth = window.right - window.left;
    m_nHeight = stack.windowHeight;
    ::SetWindowPos(m_hDialog, nullptr, 0, 0, m_nWidth, m_nHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    // Grown in place, its buttons may have gone under the taskbar or past the screen's bottom.
    Window(m_hDialog).KeepInWorkArea();
    ::InvalidateRect(m_hDialog, nullptr, TRUE);
}

void CDialogView::ShowForType()
{
    if (!m_bVisible) return;
    switch (m_iDialogType) {
    case kDialogTypeProgress:
        // To the front without staying on top, and without taking the focus from the user's program.
        ::SetWindowPos(m_hDialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ::SetWindowPos(m_hDialog, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        break;
    case kDialogTypeHideProgress:
        ::ShowWindow(m_hDialog, SW_HIDE);
        break;
    case kDialogTypePopup:
    case kDialogTypeDetail:
        ::ShowWindow(m_hDialog, SW_SHOW);
        ::SetForegroundWindow(m_hDialog);
        break;
    default:
        break;
    }
}

void CDialogView::SetViewStatus(const CPrinterStatus* status, const CProgressInfo* job)
{
    TraceScope trace(L"CDialogView::SetViewStatus");
    for (CDialogViewBase* view : Views()) view->SetViewStatus(status, job);

    if (m_iDialogType == kDialogTypeProgress && ::IsIconic(m_hDialog) && job && job->IsValid()) {
        JobRecord record{};
        job->GetProgressData(record, 1);
        Window(m_hDialog).SetText(ToWide(ProgressTitlePrefix(record.dwProgressDone, record.dwProgressTotal)) + Title());
    } else if ((m_iDialogType == kDialogTypePopup || m_iDialogType == kDialogTypeDetail) && status) {
        const ButtonPair shown = ButtonsOfStatus(m_iDialogType, {status->GetMainButton(), status->GetSubButton()},
                                                 status->GetValue() != 0);
        if (shown != ButtonPair{m_iMainButton, m_iSubButton}) {
            trace.Print(L"Button Condition Change\n");
            m_ButtonView.SetButtons(shown.main, shown.sub);
            m_iMainButton = shown.main;
            m_iSubButton = shown.sub;
            EnableClose(m_iMainButton == kButtonClose);
        }
    }
    trace.Print(L"CDialogView::SetViewStatus exit\n");
}

std::wstring CDialogView::Title() const
{
    std::wstring caption;
    LoadResString(caption, kIdsCaption, m_hResources);
    return ToWide(WindowTitle(m_iDialogType, ToU16(caption), ToU16(m_Names.szPrinterName), ToU16(m_Names.szPortName)));
}

void CDialogView::SetTitle() { Window(m_hDialog).SetText(Title()); }

void CDialogView::SetSupportFlags(bool htmHandler, bool supportTarget)
{
    m_bHtmHandler = htmHandler;
    m_bSupportTarget = supportTarget;
    m_SupportView.SetFlags(htmHandler, supportTarget);
}

void CDialogView::SetInkOrderOffered(bool offered)
{
    m_ButtonView.SetInkOrderOffered(offered);
    m_ProgressView.SetInkOrderOffered(offered);
}

void CDialogView::DisableStop() { m_ProgressView.DisableStop(); }
void CDialogView::DisablePause() { m_ProgressView.DisablePause(); }

void CDialogView::OnTipBtn()
{
    TraceScope trace(L"CDialogView::OnTipBtn");
    const bool display = !m_TipView.Display();
    m_TipView.SetDisplay(display);
    ChangeDialogSize();
    if (!m_Names.szUserKey.empty()) {
        RegistryKey key(HKEY_CURRENT_USER, m_Names.szUserKey, KEY_READ | KEY_WRITE);
        if (key.Open()) key.WriteNumber(kDisplayTips, display ? 1 : 0);
    }
    const RECT window = Window(m_hDialog).ScreenRect();
    const int screenHeight = ::GetSystemMetrics(SM_CYFULLSCREEN) + ::GetSystemMetrics(SM_CYCAPTION);
    if (const std::optional<int> top = TopKeepingOnScreen(window.top, window.bottom - window.top, screenHeight))
        ::SetWindowPos(m_hDialog, nullptr, window.left, *top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDialogView::OnTipHelp(HWND* helpWindow)
{
    TraceScope trace(L"CDialogView::OnTipHelp");
    const std::wstring text = m_TipView.CurrentHelpContext();
    if (text.empty()) return;
    const std::int32_t context = ParseHelpContext(ToU16(text));
    trace.Print(L"HelpContext : %s = %d\n", text.c_str(), context);
    if (context < 0) return;
    const std::wstring helpFile =
        m_szHelpFileForTest.empty() ? FindTipHelpFile(m_Names.szPrinterName) : m_szHelpFileForTest;
    if (helpFile.empty()) return;
    const HWND window = OpenHelpTopic(m_hDialog, helpFile, context);
    if (window && helpWindow) *helpWindow = window;
}

bool CDialogView::OnDrawItem(int controlId, const DRAWITEMSTRUCT* draw)
{
    // The first view that draws the control ends the search.
    for (CDialogViewBase* view : Views())
        if (view->OnDrawItem(controlId, draw)) return true;
    return false;
}

} // namespace vig
