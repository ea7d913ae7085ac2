#pragma once
// What the window procedures of the two meter classes share: each message runs guarded (an
// exception fails the window's creation, or answers 0), WM_PAINT and WM_PRINTCLIENT both paint
// through one function, erasing is left out (the painting covers the client area), and what the
// class does not handle goes to DefWindowProcA (the classes are narrow-character ones).

#include <windows.h>

namespace vig {

// True when the class handled `message`, with its answer in `result`.
using MeterHandler = bool (*)(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
// Paints the whole client area of `hWnd` into `target`.
using MeterPainter = void (*)(HWND hWnd, HDC target);

// Has the parent repaint its area under `hWnd`, and the window on top of it; a window without a
// parent repaints itself.
void RepaintParentArea(HWND hWnd) noexcept;

LRESULT DispatchMeterMessage(const wchar_t* where, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                             MeterHandler handle, MeterPainter paint) noexcept;

} // namespace vig
