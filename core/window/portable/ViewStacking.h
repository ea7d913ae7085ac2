#pragma once
// Where the status window's views go: the shown ones one below the other from the top of the
// client area, and the window just tall enough; and where the window goes so that it stays on the
// screen after its height changed. Coordinates are the window's own (its top-left corner is 0, 0).

#include <optional>
#include <span>
#include <vector>

namespace vig {

struct StackedView {
    bool shown = false;
    int height = 0;
};

struct ViewStack {
    int x = 0;
    std::vector<int> tops; // per view; a hidden view keeps the top of the next one
    int windowHeight = 0;
};

// Starts at x = frame, y = frame + caption; each shown view adds its height; the window is the last
// y plus the frame.
ViewStack StackViews(std::span<const StackedView> views, int frame, int caption);

// The window's new top when a window `height` high at `top` would leave a screen `screenHeight` high
// (the full-screen height with one caption height added): the screen height less the window's, 0 when
// that is negative. Empty when the window may stay.
std::optional<int> TopKeepingOnScreen(int top, int height, int screenHeight) noexcept;

} // namespace vig
