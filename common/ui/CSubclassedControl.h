#pragma once
// A standard control of a dialog template (a static text, a button) taken over by an object: the
// object's WindowProc sees the control's messages first and passes on what it does not handle to
// the window base, whose default handling is the control's own procedure. The object must outlive
// the taking over; Detach (or the control's end, or the object's destruction) gives the control its
// own procedure back.

#include "ui/CWindowBase.h"

#include <windows.h>

namespace vig {

class CSubclassedControl : public CWindowBase {
public:
    CSubclassedControl() noexcept : CWindowBase(L"CSubclassedControl::WindowProc", Kind::Subclass) {}

    // False when the control is missing or already taken over.
    bool Attach(HWND control) { return AttachSubclass(control); }
    void Detach() { DetachSubclass(); }

protected:
    // For controls that draw themselves: WM_PAINT and WM_PRINTCLIENT go to Paint, WM_ERASEBKGND is
    // skipped (the painting covers the client area). True when `message` was one of them.
    bool PaintMessage(UINT message, WPARAM wParam);
    virtual void Paint(HDC) {}
};

} // namespace vig
