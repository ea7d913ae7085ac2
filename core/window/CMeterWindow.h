#pragma once
// What the windows of the two meter classes share: one object per window on the window base (made
// as the window is created, deleted with it; the meter's state stays in the window's state block),
// WM_PAINT and WM_PRINTCLIENT both paint through one function, erasing is left out (the painting
// covers the client area), and what the class does not handle goes to the window base and from
// there to DefWindowProcA (the classes are narrow-character ones).

#include "ui/CWindowBase.h"

#include <windows.h>

namespace vig {

// True when the class handled `message`, with its answer in `result`.
using MeterHandler = bool (*)(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
// Paints the whole client area of `hWnd` into `target`.
using MeterPainter = void (*)(HWND hWnd, HDC target);

// Has the parent repaint its area under `hWnd`, and the window on top of it; a window without a
// parent repaints itself.
void RepaintParentArea(HWND hWnd) noexcept;

class CMeterWindow : public CWindowBase {
protected:
    // `traceName` (a literal) names the class's procedure in the trace of a failed handler.
    CMeterWindow(const wchar_t* traceName, MeterHandler handle, MeterPainter paint) noexcept
        : CWindowBase(traceName, Kind::Window), m_pHandle(handle), m_pPaint(paint)
    {
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    MeterHandler m_pHandle;
    MeterPainter m_pPaint;
};

} // namespace vig
