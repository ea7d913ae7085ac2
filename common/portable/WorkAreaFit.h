#pragma once
// Where a window goes so that it lies whole inside the work area of its monitor (the screen less the
// taskbar): a window that reaches past the right or bottom edge moves left or up just enough, one
// that starts before the left or top edge right or down just enough; a window larger than the work
// area lies at its left or top edge. Byte-only, so it is tested natively.

namespace vig {

// Edges in screen coordinates; right and bottom are just outside, as in a Win32 RECT.
struct ScreenBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct FittedOrigin {
    int x = 0;
    int y = 0;
    bool moved = false; // the window is to move to (x, y)
};

// An empty work area leaves the window where it is.
FittedOrigin FitInWorkArea(const ScreenBox& window, const ScreenBox& workArea) noexcept;

} // namespace vig
