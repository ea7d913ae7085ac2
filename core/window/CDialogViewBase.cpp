/*
 * Common behaviour for a view, a group of controls in one dialog that is enabled, shown and moved
 * as a unit. AddControl builds the list that Enable, Show and MoveTo walk, and SetViewRect records
 * the measured rectangle and the origin from which MoveTo works out its shifts. A control that was
 * never added keeps its state and place when the view changes.
 */
#include "window/CDialogViewBase.h"

#include "trace/TraceScope.h"

#include <algorithm>

namespace vig {

bool CDialogViewBase::Initialize(HWND dialog, HINSTANCE resources, const ViewNames&)
{
    m_hDialog = dialog;
    m_hResources = resources;
    return dialog != nullptr;
}

void CDialogViewBase::Release() {}

bool CDialogViewBase::IsEnabled() const { return m_bEnabled; }

bool CDialogViewBase::Enable(bool enable)
{
    // The flag changes even when the list is empty, so a view without controls still reports its
    // state through IsEnabled.
    const bool previous = m_bEnabled;
    m_bEnabled = enable;
    for (const HWND control : m_Controls) Window(control).Enable(enable);
    return previous;
}

bool CDialogViewBase::IsShown() const { return m_bShown; }

bool CDialogViewBase::Show(bool show)
{
    const bool previous = m_bShown;
    m_bShown = show;
    for (const HWND control : m_Controls) Window(control).Show(show ? SW_SHOW : SW_HIDE);
    return previous;
}

bool CDialogViewBase::SetDefaultFocus() { return false; }

void CDialogViewBase::GetSize(int& width, int& height) const
{
    // MoveTo leaves m_rcView alone, so the size holds wherever the view is stacked.
    width = m_rcView.right - m_rcView.left;
    height = m_rcView.bottom - m_rcView.top;
}

void CDialogViewBase::MoveTo(int x, int y)
{
    // With the origin at (10, 40), MoveTo(10, 100) gives dx 0 and dy 60: each control drops by 60
    // and keeps its place within the view.
    const int dx = x - m_ptOrigin.x;
    const int dy = y - m_ptOrigin.y;
    if (dx == 0 && dy == 0) return;
    for (const HWND control : m_Controls) MoveControl(control, dx, dy);
    m_ptOrigin = POINT{x, y};
}

void CDialogViewBase::SetViewStatus(const CPrinterStatus*, const CProgressInfo*) {}

bool CDialogViewBase::OnDrawItem(int, const DRAWITEMSTRUCT*) { return false; }

void CDialogViewBase::MoveControl(HWND control, int dx, int dy)
{
    if (!Window(control).Exists()) return;
    const RECT rect = ControlRect(control);
    Window(control).MoveTo(rect.left + dx, rect.top + dy);
}

bool CDialogViewBase::HasControls(std::initializer_list<int> ids, TraceScope& trace) const
{
    for (const int id : ids) {
        if (!Dialog().Item(id)) {
            trace.Print(L"control %d missing\n", id);
            return false;
        }
    }
    return true;
}

RECT CDialogViewBase::ControlRect(HWND control) const
{
    if (!control) return RECT{};
    // The two corners are converted from screen to client coordinates, which MoveControl needs for
    // its shift.
    RECT rect = Window(control).ScreenRect();
    ::MapWindowPoints(nullptr, m_hDialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CDialogViewBase::AddControl(HWND control)
{
    // A control listed twice would be shifted twice by one MoveTo.
    if (control && std::find(m_Controls.begin(), m_Controls.end(), control) == m_Controls.end())
        m_Controls.push_back(control);
}

void CDialogViewBase::SetViewRect(const RECT& rect)
{
    m_rcView = rect;
    m_ptOrigin = POINT{rect.left, rect.top};
}

} // namespace vig
