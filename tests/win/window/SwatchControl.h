#pragma once
// The test control library (windowswatch.dll): a custom control whose left half is red and right
// half blue. Tests load the library themselves so that they can unload it again.

#include <windows.h>

namespace swatch {

constexpr wchar_t kLibrary[] = L"windowswatch.dll";
constexpr wchar_t kClassName[] = L"VigTestSwatch";
constexpr COLORREF kLeft = RGB(255, 0, 0);
constexpr COLORREF kRight = RGB(0, 0, 255);
// Sent to a swatch, its handler throws.
constexpr UINT kThrowMessage = WM_USER + 1;

// The library's exports, by these names.
using RegisterFn = ATOM (*)();
using LiveCountFn = int (*)();
// -1 when the window is not a swatch.
using PaintCountFn = int (*)(HWND);
// GetObjectType of the device context the last Paint drew into; 0 when not a swatch.
using LastPaintDcTypeFn = DWORD (*)(HWND);

} // namespace swatch
