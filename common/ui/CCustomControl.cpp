/*
 * Connects a window to its C++ object and paints that object without flicker. Dispatch makes the
 * object on WM_NCCREATE, keeps its pointer in the window's user data, forwards messages to the
 * virtual WindowProc and deletes it after WM_NCDESTROY.
 */
#include "ui/CCustomControl.h"

#include "ui/HandlerGuard.h"
#include "win/MemoryDc.h"
#include "win/PaintDc.h"
#include "win/Window.h"

namespace vig {

LRESULT CCustomControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // Nonzero tells the system the background is done, which avoids a flash before painting.
        return 1;
    case WM_PAINT: {
        PaintDc dc(m_hWnd);
        if (dc.Get()) PaintBuffered(dc.Get());
        return 0;
    }
    case WM_PRINTCLIENT:
        // Here the sender supplies the device context in wParam, so no paint cycle is begun.
        PaintBuffered(reinterpret_cast<HDC>(wParam));
        return 0;
    default:
        return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
    }
}

void CCustomControl::PaintBuffered(HDC target)
{
    const RECT client = Window(m_hWnd).ClientRect();
    const MemoryDc picture(target, client.right, client.bottom);
    if (!picture.IsValid()) return; // no memory for the picture (or an empty control): nothing to show
    Paint(picture.Get(), client);
    picture.CopyTo(target);
}

LRESULT CCustomControl::Dispatch(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, Maker make) noexcept
{
    auto* self = reinterpret_cast<CCustomControl*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (message == WM_NCCREATE && !self) {
        std::unique_ptr<CCustomControl> made;
        // Without its object the window cannot work: FALSE makes the creation fail.
        if (!RunGuarded(L"CCustomControl::WindowProc", message, [&] { made = make(hWnd); }) || !made) return FALSE;
        self = made.release(); // owned by the window from here until WM_NCDESTROY
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE and so find no
    // object.
    if (!self) return ::DefWindowProcW(hWnd, message, wParam, lParam);

    LRESULT result = 0;
    RunGuarded(L"CCustomControl::WindowProc", message, [&] { result = self->WindowProc(message, wParam, lParam); });
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
        // Deleted only after WindowProc has handled the message and the pointer is cleared, so
        // later lookups find null.
        const std::unique_ptr<CCustomControl> owned(self);
    }
    return result;
}

} // namespace vig
