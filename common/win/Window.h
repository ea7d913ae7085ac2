#pragma once
// A window this code uses but does not own: a copyable handle with the calls the windows make most.
// Whoever created the window destroys it (UniqueWindow, or the dialog's own end).

#include <windows.h>

#include <string>

namespace vig {

class Window {
public:
    Window() noexcept = default;
    explicit Window(HWND hWnd) noexcept : m_hWnd(hWnd) {}

    HWND Handle() const noexcept { return m_hWnd; }
    explicit operator bool() const noexcept { return m_hWnd != nullptr; }
    // Still a live window (the handle may outlive it).
    bool Exists() const noexcept { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }

    std::wstring Text() const;
    bool SetText(const std::wstring& text) const noexcept { return ::SetWindowTextW(m_hWnd, text.c_str()) != FALSE; }

    // `command` is a ShowWindow command (SW_SHOW, SW_HIDE, ...); true when it was visible before.
    bool Show(int command = SW_SHOW) const noexcept { return ::ShowWindow(m_hWnd, command) != FALSE; }
    bool IsVisible() const noexcept { return ::IsWindowVisible(m_hWnd) != FALSE; }
    // True when it was disabled before.
    bool Enable(bool enable) const noexcept { return ::EnableWindow(m_hWnd, enable ? TRUE : FALSE) != FALSE; }
    bool IsEnabled() const noexcept { return ::IsWindowEnabled(m_hWnd) != FALSE; }

    // Position and size in the parent's client coordinates (screen coordinates for top-level windows).
    bool Move(int x, int y, int width, int height, bool repaint = true) const noexcept
    {
        return ::MoveWindow(m_hWnd, x, y, width, height, repaint ? TRUE : FALSE) != FALSE;
    }
    // Keeps the size and the Z order.
    bool MoveTo(int x, int y) const noexcept
    {
        return ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
    }
    // Puts the window's centre on the centre of the primary screen.
    bool CentreOnScreen() const noexcept;
    // Moves the window, keeping its size and Z order, just far enough that it lies whole inside the
    // work area of the monitor it is on (or nearest to); true when it moved.
    bool KeepInWorkArea() const noexcept;
    // Screen coordinates; empty when the window is gone.
    RECT ScreenRect() const noexcept;
    // Client coordinates: left and top are 0.
    RECT ClientRect() const noexcept;

    Window Item(int id) const noexcept { return Window(::GetDlgItem(m_hWnd, id)); }
    int Id() const noexcept { return ::GetDlgCtrlID(m_hWnd); }
    Window Parent() const noexcept { return Window(::GetParent(m_hWnd)); }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const noexcept
    {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    bool Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const noexcept
    {
        return ::PostMessageW(m_hWnd, message, wParam, lParam) != FALSE;
    }

    friend bool operator==(const Window&, const Window&) noexcept = default;

private:
    HWND m_hWnd = nullptr;
};

} // namespace vig
