/*
 * Creates windows with an exact client size, binds the exports of a library loaded at run time,
 * and reads single pixels back from a window. Both pixel readers share one path: make a memory
 * copy the size of the client area, fill it by blitting or by printing, then sample it.
 */
#include "WindowTestSupport.h"

#include "win/MemoryDc.h"
#include "win/Window.h"
#include "win/WindowDc.h"

namespace wintest {

namespace {

// Null when the module has no such export. The step through void* keeps compilers from warning
// about a cast between unrelated function types.
template <typename Fn>
Fn Export(HMODULE module, const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

// The pixel at (x, y) of an off-screen copy of `window`'s client area that `fill` makes.
template <typename Fill>
COLORREF PixelOfCopy(HWND window, int x, int y, Fill fill)
{
    const vig::WindowDc shown(window);
    const RECT client = vig::Window(window).ClientRect();
    const vig::MemoryDc copy(shown.Get(), client.right, client.bottom);
    // GetPixel also gives CLR_INVALID for a point outside the copy, so callers see one failure
    // value.
    if (!copy.IsValid() || !fill(copy.Get(), shown.Get(), client)) return CLR_INVALID;
    return ::GetPixel(copy.Get(), x, y);
}

} // namespace

vig::UniqueWindow TopLevelWindow(const wchar_t* title, int x, int y, int width, int height)
{
    // The rectangle grows around the client area, so left and top turn negative: with 8 pixel
    // borders and a 31 pixel top, 360 x 160 becomes (-8, -31, 368, 168) and is created as 376 x
    // 199.
    RECT frame{0, 0, width, height};
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE;
    ::AdjustWindowRect(&frame, style, FALSE);
    return vig::UniqueWindow(::CreateWindowExW(0, L"STATIC", title, style, x, y, frame.right - frame.left,
                                               frame.bottom - frame.top, nullptr, nullptr,
                                               ::GetModuleHandleW(nullptr), nullptr));
}

SwatchLibrary::SwatchLibrary() : m_module(::LoadLibraryW(swatch::kLibrary))
{
    if (!m_module) return;
    m_register = Export<swatch::RegisterFn>(m_module.Get(), "SwatchRegister");
    m_liveCount = Export<swatch::LiveCountFn>(m_module.Get(), "SwatchLiveCount");
    m_paintCount = Export<swatch::PaintCountFn>(m_module.Get(), "SwatchPaintCount");
    m_lastPaintDcType = Export<swatch::LastPaintDcTypeFn>(m_module.Get(), "SwatchLastPaintDcType");
    // One missing export unloads the library, so IsLoaded answers for the pointers that the
    // wrappers call unchecked.
    if (!m_register || !m_liveCount || !m_paintCount || !m_lastPaintDcType) m_module.Reset();
}

HWND SwatchLibrary::CreateSwatch(HWND parent, int id, int x, int y, int width, int height) const
{
    // For a child window the menu argument carries the control id. The class must have been
    // registered before.
    return ::CreateWindowExW(0, swatch::kClassName, L"", WS_CHILD | WS_VISIBLE, x, y, width, height, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), m_module.Get(), nullptr);
}

COLORREF ShownPixel(HWND window, int x, int y)
{
    // A copy first: reading the window's own context would ask the display, not the painting.
    return PixelOfCopy(window, x, y, [](HDC copy, HDC shown, const RECT& client) {
        return ::BitBlt(copy, 0, 0, client.right, client.bottom, shown, 0, 0, SRCCOPY) != FALSE;
    });
}

COLORREF PrintedPixel(HWND window, int x, int y)
{
    // PW_CLIENTONLY leaves out the frame, so (x, y) means the same point as in ShownPixel.
    return PixelOfCopy(window, x, y, [window](HDC copy, HDC, const RECT&) {
        return ::PrintWindow(window, copy, PW_CLIENTONLY) != FALSE;
    });
}

} // namespace wintest
