/*
 * Puts an object in front of a control's window procedure. Attach stores the object in a window
 * property and swaps the procedure; Procedure then finds the object by that property for each
 * message and calls its virtual WindowProc, whose default goes on to the original. Detach undoes
 * both steps and does nothing when no control is held.
 */
#include "window/SubclassedControl.h"

#include "win/PaintDc.h"

namespace vig {

namespace {

// The window property that holds the object of a taken-over control.
constexpr wchar_t kObjectProperty[] = L"VigSubclassedControl";

} // namespace

SubclassedControl::~SubclassedControl() { Detach(); }

bool SubclassedControl::Attach(HWND control)
{
    if (!control || !::IsWindow(control) || ::GetPropW(control, kObjectProperty)) return false;
    // One object holds one control: a control refused by the check above leaves the earlier one
    // attached.
    Detach();
    // The property goes in before the procedure is swapped, so the first message through Procedure
    // already finds its object.
    if (!::SetPropW(control, kObjectProperty, this)) return false;
    m_hWnd = control;
    m_original = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassedControl::Procedure)));
    return true;
}

void SubclassedControl::Detach()
{
    if (!m_hWnd) return;
    if (::IsWindow(m_hWnd)) {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_original));
        ::RemovePropW(m_hWnd, kObjectProperty);
    }
    m_hWnd = nullptr;
    m_original = nullptr;
}

LRESULT SubclassedControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallOriginal(message, wParam, lParam);
}

LRESULT SubclassedControl::CallOriginal(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::CallWindowProcW(m_original, m_hWnd, message, wParam, lParam);
}

bool SubclassedControl::PaintMessage(UINT message, WPARAM wParam)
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

LRESULT CALLBACK SubclassedControl::Procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = static_cast<SubclassedControl*>(::GetPropW(hWnd, kObjectProperty));
    if (!self) return ::DefWindowProcW(hWnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The object is still used after this call, so an override must not delete it.
        self->OnDestroy();
        // Copied out because Detach clears the member, and the control's own procedure still has
        // to get this last message.
        const WNDPROC original = self->m_original;
        self->Detach();
        return ::CallWindowProcW(original, hWnd, message, wParam, lParam);
    }
    return self->WindowProc(message, wParam, lParam);
}

} // namespace vig
