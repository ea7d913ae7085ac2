#include "ui/CSubclassedControl.h"

#include "win/PaintDc.h"

namespace vig {

bool CSubclassedControl::PaintMessage(UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_PAINT: {
        const PaintDc paint(m_hWnd);
        if (paint.Get()) Paint(paint.Get());
        return true;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return true;
    case WM_ERASEBKGND:
        return true;
    default:
        return false;
    }
}

} // namespace vig
