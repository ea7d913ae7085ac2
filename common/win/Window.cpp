#include "win/Window.h"

#include "portable/WorkAreaFit.h"

namespace vig {

std::wstring Window::Text() const
{
    const int length = ::GetWindowTextLengthW(m_hWnd);
    if (length <= 0) return std::wstring();
    // The length is an upper bound (it may count characters of a wider code page); the copy says
    // how many it wrote.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(m_hWnd, text.data(), length + 1);
    text.resize(copied > 0 && copied <= length ? static_cast<std::size_t>(copied) : 0);
    return text;
}

bool Window::CentreOnScreen() const noexcept
{
    const RECT rect = ScreenRect();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    return MoveTo(x, y);
}

bool Window::KeepInWorkArea() const noexcept
{
    RECT rect{};
    if (!::GetWindowRect(m_hWnd, &rect)) return false;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor)) return false;
    const RECT& work = monitor.rcWork;
    const FittedOrigin origin =
        FitInWorkArea({rect.left, rect.top, rect.right, rect.bottom}, {work.left, work.top, work.right, work.bottom});
    return origin.moved && MoveTo(origin.x, origin.y);
}

RECT Window::ScreenRect() const noexcept
{
    RECT rect{};
    if (!::GetWindowRect(m_hWnd, &rect)) return RECT{};
    return rect;
}

RECT Window::ClientRect() const noexcept
{
    RECT rect{};
    if (!::GetClientRect(m_hWnd, &rect)) return RECT{};
    return rect;
}

} // namespace vig
