/*
 * Stacks views in the order given and finds a new top for a window that would overrun the screen's
 * bottom.
 */
#include "window/portable/ViewStacking.h"

namespace vig {

ViewStack StackViews(std::span<const StackedView> views, int frame, int caption)
{
    ViewStack stack;
    stack.x = frame;
    int y = frame + caption;
    for (const StackedView& view : views) {
        stack.tops.push_back(y);
        // With frame 4, caption 20, a hidden view and one 30 high, both tops are 24 and the window
        // is 58 high.
        if (view.shown) y += view.height;
    }
    stack.windowHeight = y + frame;
    return stack;
}

std::optional<int> TopKeepingOnScreen(int top, int height, int screenHeight) noexcept
{
    const long long room = static_cast<long long>(screenHeight) - height;
    if (room >= 0 && static_cast<long long>(top) + height <= screenHeight) return std::nullopt;
    return room < 0 ? 0 : static_cast<int>(room);
}

} // namespace vig
