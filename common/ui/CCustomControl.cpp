#include "ui/CCustomControl.h"

#include "win/MemoryDc.h"
#include "win/PaintDc.h"
#include "win/Window.h"

namespace vig {

LRESULT CCustomControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PaintDc dc(m_hWnd);
        if (dc.Get()) PaintBuffered(dc.Get());
        return 0;
    }
    case WM_PRINTCLIENT:
        PaintBuffered(reinterpret_cast<HDC>(wParam));
        return 0;
    default:
        return CWindowBase::WindowProc(message, wParam, lParam);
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

} // namespace vig
