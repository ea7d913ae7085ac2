/*
 * Fits the horizontal and vertical axes independently with the same arithmetic, then reports
 * whether either coordinate changed.
 */
#include "portable/WorkAreaFit.h"

#include <algorithm>

namespace vig {

namespace {

// One axis. 64 bits: the edges come from other programs' windows and saved places.
int FitAxis(int start, int end, int areaStart, int areaEnd) noexcept
{
    if (areaEnd <= areaStart) return start;
    // A window whose end lies before its start counts as size 0.
    const long long size = std::max(0LL, static_cast<long long>(end) - start);
    const long long moved = std::min(static_cast<long long>(start), static_cast<long long>(areaEnd) - size);
    // Applied last so the start edge wins: 0 to 1200 in area 0 to 1000 gives -200, then 0.
    return static_cast<int>(std::max(moved, static_cast<long long>(areaStart)));
}

} // namespace

FittedOrigin FitInWorkArea(const ScreenBox& window, const ScreenBox& workArea) noexcept
{
    FittedOrigin origin;
    origin.x = FitAxis(window.left, window.right, workArea.left, workArea.right);
    origin.y = FitAxis(window.top, window.bottom, workArea.top, workArea.bottom);
    origin.moved = origin.x != window.left || origin.y != window.top;
    return origin;
}

} // namespace vig
