#pragma once
// A standard control of a dialog template (a static text, a button) taken over by an object: the
// object's WindowProc sees the control's messages first and passes on what it does not handle to
// the control's own procedure. The object must outlive the subclassing; Detach (or the control's
// end, or the object's destruction) gives the control its own procedure back.

#include <windows.h>

namespace vig {

class SubclassedControl {
public:
    SubclassedControl() = default;
    virtual ~SubclassedControl();
    SubclassedControl(const SubclassedControl&) = delete;
    SubclassedControl& operator=(const SubclassedControl&) = delete;

    // False when the control is missing or already taken over.
    bool Attach(HWND control);
    void Detach();
    HWND Handle() const { return m_hWnd; }

protected:
    // Per-message dispatch; the default passes the message on.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT CallOriginal(UINT message, WPARAM wParam, LPARAM lParam);
    // For controls that draw themselves: WM_PAINT and WM_PRINTCLIENT go to Paint, WM_ERASEBKGND is
    // skipped (the painting covers the client area). True when `message` was one of them.
    bool PaintMessage(UINT message, WPARAM wParam);
    virtual void Paint(HDC) {}
    // The control is going away; the object lets go of it afterwards.
    virtual void OnDestroy() {}

private:
    static LRESULT CALLBACK Procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;
    WNDPROC m_original = nullptr;
};

} // namespace vig
