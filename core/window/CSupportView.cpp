/*
 * Lays out the support button's row between two marker controls and keeps the button in step with
 * four flags. Enable, Show and SetFlags each store their flags and leave the result to Apply,
 * without calling the base versions.
 */
#include "window/CSupportView.h"

#include "trace/TraceScope.h"

namespace vig {

bool CSupportView::Initialize(HWND dialog, HINSTANCE resources, const ViewNames& names)
{
    TraceScope trace(L"CSupportView::Initialize");
    if (!CDialogViewBase::Initialize(dialog, resources, names)) return false;
    if (!HasControls({kIdcSupportButton, kIdcStatusEnd, kIdcSupportEnd}, trace)) return false;
    const int top = ControlRect(Item(kIdcStatusEnd).Handle()).top;
    const int bottom = ControlRect(Item(kIdcSupportEnd).Handle()).top;
    SetViewRect(RECT{0, top, Dialog().ClientRect().right, bottom});
    Item(kIdcSupportEnd).Show(SW_HIDE);
    AddControl(Item(kIdcSupportButton).Handle());
    Apply();
    return true;
}

bool CSupportView::Enable(bool enable)
{
    const bool previous = m_bEnabled;
    m_bEnabled = enable;
    Apply();
    return previous;
}

bool CSupportView::Show(bool show)
{
    const bool previous = m_bShown;
    m_bShown = show;
    Apply();
    return previous;
}

void CSupportView::SetFlags(bool htmHandler, bool supportTarget)
{
    m_bHtmHandler = htmHandler;
    m_bSupportTarget = supportTarget;
    Apply();
}

void CSupportView::Apply() const
{
    // The two conditions are separate: with a handler but no support target, the button of a shown
    // view is visible but greyed.
    Item(kIdcSupportButton).Show(m_bShown && m_bHtmHandler ? SW_SHOW : SW_HIDE);
    Item(kIdcSupportButton).Enable(m_bEnabled && m_bSupportTarget);
}

} // namespace vig
