/*
 * Scales a position to a pixel count and moves one edge of the bar by it, keeping the other three.
 */
#include "window/portable/ProgressBarGeometry.h"

#include <algorithm>
#include <cstdint>

namespace vig {

int BarPosition(int pos, int min, int max, int length) noexcept
{
    // Keeps the divisor above zero and the bounds in the order std::clamp requires.
    if (max <= min || length <= 1) return 0;
    const std::int64_t held = std::clamp(pos, min, max);
    // Position 50 of 0 to 100 with length 201 gives 50 * 200 / 100 = 100. The 64-bit product
    // cannot overflow, and the maximum gives length - 1.
    return static_cast<int>((held - min) * (length - 1) / (static_cast<std::int64_t>(max) - min));
}

BarRect DonePart(const BarRect& bar, int pos, int min, int max, BarDirection direction) noexcept
{
    BarRect done = bar;
    switch (direction) {
    case BarDirection::FromLeft:
        done.right = bar.left + BarPosition(pos, min, max, bar.right - bar.left);
        break;
    case BarDirection::FromRight:
        done.left = bar.right - BarPosition(pos, min, max, bar.right - bar.left);
        break;
    case BarDirection::FromTop:
        done.bottom = bar.top + BarPosition(pos, min, max, bar.bottom - bar.top);
        break;
    case BarDirection::FromBottom:
        done.top = bar.bottom - BarPosition(pos, min, max, bar.bottom - bar.top);
        break;
    }
    return done;
}

} // namespace vig
