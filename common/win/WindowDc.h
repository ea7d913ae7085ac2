#pragma once
// A window's device context outside WM_PAINT, for one scope: GetDC on construction, ReleaseDC on
// destruction.

#include <windows.h>

namespace vig {

class WindowDc {
public:
    // A null window gives the screen's context.
    explicit WindowDc(HWND hWnd) noexcept : m_hWnd(hWnd), m_hDc(::GetDC(hWnd)) {}
    ~WindowDc()
    {
        if (m_hDc) ::ReleaseDC(m_hWnd, m_hDc);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    HDC Get() const noexcept { return m_hDc; }

private:
    HWND m_hWnd;
    HDC m_hDc;
};

} // namespace vig
