#pragma once
// The device context of one WM_PAINT: BeginPaint on construction, EndPaint on destruction, so the
// update region is validated on every path out of a paint handler.

#include <windows.h>

namespace vig {

class PaintDc {
public:
    explicit PaintDc(HWND hWnd) noexcept : m_hWnd(hWnd) { m_hDc = ::BeginPaint(hWnd, &m_Paint); }
    ~PaintDc()
    {
        if (m_hDc) ::EndPaint(m_hWnd, &m_Paint);
    }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;

    // Null when the window could not be painted.
    HDC Get() const noexcept { return m_hDc; }
    // The part of the client area that needs painting.
    const RECT& UpdateRect() const noexcept { return m_Paint.rcPaint; }
    // The painting must erase the background itself (the class has no brush, or WM_ERASEBKGND left it).
    bool NeedsErase() const noexcept { return m_Paint.fErase != FALSE; }

private:
    HWND m_hWnd;
    PAINTSTRUCT m_Paint{};
    HDC m_hDc = nullptr;
};

} // namespace vig
