/*
 * Draws a two-colour bar from a position within a range. The setters only store their value and
 * invalidate the control; the done part is worked out afresh in Paint, so their order does not
 * matter.
 */
#include "window/CProgressBar.h"

#include "win/Handles.h"

namespace vig {

void CProgressBar::SetRange(int min, int max)
{
    m_iMin = min;
    m_iMax = max;
    Redraw();
}

void CProgressBar::SetPos(int pos)
{
    m_iPos = pos;
    Redraw();
}

void CProgressBar::SetDirection(BarDirection direction)
{
    m_Direction = direction;
    Redraw();
}

void CProgressBar::SetColours(COLORREF bar, COLORREF background)
{
    m_crBar = bar;
    m_crBackground = background;
    Redraw();
}

void CProgressBar::Redraw() const
{
    // Setters may run before the control is attached. InvalidateRect with a null window would
    // repaint every window on the screen.
    if (Handle()) ::InvalidateRect(Handle(), nullptr, FALSE);
}

void CProgressBar::Paint(HDC dc)
{
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const BarRect done =
        DonePart(BarRect{client.left, client.top, client.right, client.bottom}, m_iPos, m_iMin, m_iMax, m_Direction);
    const UniqueBrush background(::CreateSolidBrush(m_crBackground));
    const UniqueBrush bar(::CreateSolidBrush(m_crBar));
    ::FillRect(dc, &client, background.Get());
    const RECT doneRect{done.left, done.top, done.right, done.bottom};
    ::FillRect(dc, &doneRect, bar.Get());
}

LRESULT CProgressBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The 1 for WM_ERASEBKGND tells Windows that no erasing is needed, as Paint fills the whole
    // client area.
    if (PaintMessage(message, wParam)) return message == WM_ERASEBKGND ? 1 : 0;
    return CSubclassedControl::WindowProc(message, wParam, lParam);
}

} // namespace vig
