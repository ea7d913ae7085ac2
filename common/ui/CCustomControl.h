#pragma once
// The base of the library's own control windows (gauges, sliders) that dialog templates place by
// class name. The window class makes one object per window as the window is created (WM_NCCREATE)
// and deletes it with the window; the object paints off-screen and copies the finished picture, so
// a control that repaints often does not flicker.

#include "ui/CWindowBase.h"

#include <windows.h>

namespace vig {

class CCustomControl : public CWindowBase {
public:
    // The object of a window of TControl's class; null for any other window.
    template <typename TControl>
    static TControl* FromHandle(HWND hWnd) noexcept
    {
        if (!hWnd || ::GetClassLongPtrW(hWnd, GCLP_WNDPROC) != reinterpret_cast<ULONG_PTR>(&Procedure<TControl>))
            return nullptr;
        return static_cast<TControl*>(BoundObject(hWnd));
    }

    // The window procedure of TControl's class (CCustomControlClassOf<TControl> registers it).
    template <typename TControl>
    static LRESULT CALLBACK Procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return OwnedWindowProc<TControl>(hWnd, message, wParam, lParam);
    }

protected:
    // The window's object is made as the window is created; the window base binds it.
    explicit CCustomControl(HWND) noexcept : CWindowBase(L"CCustomControl::WindowProc", Kind::Window) {}

    // Per-message dispatch. The base paints (WM_PAINT, WM_PRINTCLIENT), skips erasing, which the
    // painting covers, and leaves everything else to the window base (typed handlers, DefWindowProc).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Draws the whole client area `client` into `dc`, an off-screen picture of the client's size.
    virtual void Paint(HDC dc, const RECT& client) = 0;

    // Paints into an off-screen picture and copies it to `target` at the client's origin.
    void PaintBuffered(HDC target);
};

} // namespace vig
