#include "window/CButtonView.h"

#include "resource/ResString.h"
#include "trace/TraceScope.h"

namespace vig {

bool CButtonView::Initialize(HWND dialog, HINSTANCE resources, const ViewNames& names)
{
    TraceScope trace(L"CButtonView::Initialize");
    if (!CDialogViewBase::Initialize(dialog, resources, names)) return false;
    if (!HasControls({kMainId, kIdcSubButton, kIdcInkOrderButton, kIdcLauncherButton, kIdcInkDetailEnd, kIdcButtonsEnd},
                     trace))
        return false;
    const int top = ControlRect(Item(kIdcInkDetailEnd).Handle()).top;
    const int bottom = ControlRect(Item(kIdcButtonsEnd).Handle()).top;
    SetViewRect(RECT{0, top, Dialog().ClientRect().right, bottom});
    Item(kIdcButtonsEnd).Show(SW_HIDE);
    m_InkOrder.Initialize(Item(kIdcInkOrderButton).Handle(), resources);
    for (const int id : {kMainId, kIdcSubButton, kIdcInkOrderButton, kIdcLauncherButton}) AddControl(Item(id).Handle());
    Apply();
    return true;
}

bool CButtonView::Enable(bool enable)
{
    const bool previous = m_bEnabled;
    m_bEnabled = enable;
    Apply();
    return previous;
}

bool CButtonView::Show(bool show)
{
    const bool previous = m_bShown;
    m_bShown = show;
    Apply();
    return previous;
}

void CButtonView::SetMode(int mode)
{
    m_iMode = mode;
    Apply();
}

void CButtonView::SetButtons(int mainButton, int subButton)
{
    m_iMain = mainButton;
    m_iSub = subButton;
    Apply();
}

void CButtonView::SetInkOrderOffered(bool offered)
{
    m_bInkOrderOffered = offered;
    Apply();
}

void CButtonView::ApplyButton(int id, int type)
{
    std::wstring caption;
    // Type 0 ends the test before any string is loaded, and a type whose text does not load hides
    // the button just the same.
    const bool offered = type != 0 && LoadResString(caption, static_cast<UINT>(type), Resources());
    if (offered) Item(id).SetText(caption);
    Item(id).Show(offered ? SW_SHOW : SW_HIDE);
    Item(id).Enable(offered && m_bEnabled);
}

void CButtonView::Apply()
{
    const bool active = (m_iMode == 1 || m_iMode == 2) && m_bShown;
    if (!active) {
        for (const int id : {kMainId, kIdcSubButton, kIdcInkOrderButton, kIdcLauncherButton}) {
            Item(id).Show(SW_HIDE);
            Item(id).Enable(false);
        }
        return;
    }
    ApplyButton(kMainId, m_iMain);
    ApplyButton(kIdcSubButton, m_iSub);
    Item(kIdcInkOrderButton).Show(m_bInkOrderOffered ? SW_SHOW : SW_HIDE);
    Item(kIdcInkOrderButton).Enable(m_bInkOrderOffered && m_bEnabled);
    Item(kIdcLauncherButton).Show(SW_SHOW);
    Item(kIdcLauncherButton).Enable(m_bEnabled);
}

bool CButtonView::SetDefaultFocus()
{
    const int id = m_iMode == 1 ? kIdcSubButton : m_iMode == 2 ? kMainId : 0;
    if (id == 0 || !Item(id).IsVisible()) return false;
    ::SendMessageW(Dialog().Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(id).Handle()), TRUE);
    return true;
}

bool CButtonView::OnDrawItem(int controlId, const DRAWITEMSTRUCT* draw)
{
    return controlId == kIdcInkOrderButton && m_InkOrder.Draw(draw);
}

} // namespace vig
