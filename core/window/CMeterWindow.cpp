/*
 * Dispatches a meter window's messages: the handler given at construction sees each one first, and
 * what it declines goes to the shared painting or on to the window base. Both paint messages end
 * in the same painter.
 */
#include "window/CMeterWindow.h"

#include "win/PaintDc.h"
#include "win/Window.h"

namespace vig {

void RepaintParentArea(HWND hWnd) noexcept
{
    const Window parent = Window(hWnd).Parent();
    if (!parent) {
        ::InvalidateRect(hWnd, nullptr, FALSE);
        return;
    }
    // The rectangle is in screen coordinates, while RedrawWindow wants the parent's client
    // coordinates, hence the mapping of its two corners.
    RECT area = Window(hWnd).ScreenRect();
    ::MapWindowPoints(nullptr, parent.Handle(), reinterpret_cast<POINT*>(&area), 2);
    ::RedrawWindow(parent.Handle(), &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT CMeterWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (m_pHandle(m_hWnd, message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        const PaintDc dc(m_hWnd);
        if (dc.Get()) m_pPaint(m_hWnd, dc.Get());
        return 0;
    }
    case WM_PRINTCLIENT:
        m_pPaint(m_hWnd, reinterpret_cast<HDC>(wParam));
        return 0;
    default:
        return CWindowBase::WindowProc(message, wParam, lParam);
    }
}

} // namespace vig
