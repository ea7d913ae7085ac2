#pragma once
// What the window tests share: real top-level windows (on the test run's virtual display), the
// test control library loaded by hand, and reading back pixels.

#include "SwatchControl.h"

#include "win/Handles.h"

#include <windows.h>

#include <string>

namespace wintest {

// A visible top-level window of the predefined static class, `width` x `height` pixels of client
// area at (x, y) on the screen; its children are clipped out of its own painting.
vig::UniqueWindow TopLevelWindow(const wchar_t* title, int x, int y, int width, int height);

// The test control library and its exports, unloaded on destruction (or by Unload).
class SwatchLibrary {
public:
    SwatchLibrary();
    ~SwatchLibrary() { Unload(); }
    SwatchLibrary(const SwatchLibrary&) = delete;
    SwatchLibrary& operator=(const SwatchLibrary&) = delete;

    bool IsLoaded() const { return m_module.IsValid(); }
    HMODULE Module() const { return m_module.Get(); }
    void Unload() { m_module.Reset(); }

    ATOM Register() const { return m_register(); }
    int LiveCount() const { return m_liveCount(); }
    int PaintCount(HWND hWnd) const { return m_paintCount(hWnd); }
    DWORD LastPaintDcType(HWND hWnd) const { return m_lastPaintDcType(hWnd); }

    // A swatch child of `parent` at (x, y), `width` x `height` pixels.
    HWND CreateSwatch(HWND parent, int id, int x, int y, int width, int height) const;

private:
    vig::UniqueModule m_module;
    swatch::RegisterFn m_register = nullptr;
    swatch::LiveCountFn m_liveCount = nullptr;
    swatch::PaintCountFn m_paintCount = nullptr;
    swatch::LastPaintDcTypeFn m_lastPaintDcType = nullptr;
};

// The colour at (x, y) of what `window` shows, read through its window device context.
COLORREF ShownPixel(HWND window, int x, int y);
// The colour at (x, y) of what `window` draws when asked to print itself (PrintWindow).
COLORREF PrintedPixel(HWND window, int x, int y);

} // namespace wintest
