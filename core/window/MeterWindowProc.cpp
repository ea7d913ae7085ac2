/*
 * Routes a meter window's messages: the class's handler is asked first, then painting and erasing
 * are answered here, and the rest falls to the default procedure. Dispatch does this inside
 * RunGuarded, and DispatchMeterMessage turns the outcome into the message's answer.
 * RepaintParentArea stands apart and only schedules painting.
 */
#include "window/MeterWindowProc.h"

#include "ui/HandlerGuard.h"
#include "win/PaintDc.h"
#include "win/Window.h"

namespace vig {

namespace {

LRESULT Dispatch(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, MeterHandler handle, MeterPainter paint)
{
    LRESULT result = 0;
    if (handle(hWnd, message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        const PaintDc dc(hWnd);
        if (dc.Get()) paint(hWnd, dc.Get());
        return 0;
    }
    case WM_PRINTCLIENT:
        // The sender supplies the device context in wParam, so no PaintDc is made for it.
        paint(hWnd, reinterpret_cast<HDC>(wParam));
        return 0;
    default:
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }
}

} // namespace

void RepaintParentArea(HWND hWnd) noexcept
{
    const Window parent = Window(hWnd).Parent();
    if (!parent) {
        ::InvalidateRect(hWnd, nullptr, FALSE);
        return;
    }
    // Screen coordinates until the mapping below; its count of 2 treats the rectangle as two
    // corner points.
    RECT area = Window(hWnd).ScreenRect();
    ::MapWindowPoints(nullptr, parent.Handle(), reinterpret_cast<POINT*>(&area), 2);
    ::RedrawWindow(parent.Handle(), &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT DispatchMeterMessage(const wchar_t* where, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                             MeterHandler handle, MeterPainter paint) noexcept
{
    LRESULT result = 0;
    if (!RunGuarded(where, message, [&] { result = Dispatch(hWnd, message, wParam, lParam, handle, paint); }))
        return message == WM_CREATE ? -1 : 0;
    return result;
}

} // namespace vig
