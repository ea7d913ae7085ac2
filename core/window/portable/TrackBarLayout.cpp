#include "window/portable/TrackBarLayout.h"

#include <algorithm>

namespace vig {

namespace {

constexpr int kTallAbove = 22;

// The smallest d not below n / r for which n / d is not above r (r >= 1).
std::int64_t SpareDivisor(std::int64_t n, std::int64_t r) noexcept { return std::max(n / r, n / (r + 1) + 1); }

} // namespace

TrackBarMetrics TrackBarMetricsFor(int clientHeight) noexcept
{
    TrackBarMetrics m;
    if (clientHeight > kTallAbove) return m;
    // The short layout: a narrower thumb, its outline pulled in at the sides, the top and the tip.
    m.tall = false;
    m.thumbWidth = 8;
    m.rightMargin = 6;
    m.leftMargin = 7;
    m.lineY = 7;
    m.thumbHalfWidth = m.thumbWidth / 2;
    m.thumbTop = 8 - 3;
    m.thumbSideBottom = 7 - 4;
    m.thumbTip = 12 - 4;
    m.tickTop = 9;
    return m;
}

TrackBarLayout ComputeTrackBarLayout(int clientWidth, int clientHeight, std::int64_t steps) noexcept
{
    TrackBarLayout layout;
    layout.metrics = TrackBarMetricsFor(clientHeight);
    const std::int64_t n = std::max<std::int64_t>(steps, 1);
    const std::int64_t length =
        std::max<std::int64_t>(std::int64_t{clientWidth} - layout.metrics.rightMargin - layout.metrics.thumbWidth, 0);
    layout.steps = n;
    layout.length = length;
    std::int64_t spare = 0;
    if (length >= n) {
        layout.pixelsPerStep = length / n;
        spare = length % n;
    } else {
        // The smallest k with n / k not above the length.
        layout.stepsPerPixel = n / (length + 1) + 1;
        spare = length - n / layout.stepsPerPixel;
    }
    // A single spare pixel stays at the end; more are spread over the range, up to three rounds.
    for (std::int64_t& divisor : layout.divisors) {
        if (spare <= 1) break;
        divisor = SpareDivisor(n, spare);
        spare -= n / divisor;
    }
    layout.spareAtEnd = spare;
    return layout;
}

int ThumbCentre(const TrackBarLayout& layout, std::int64_t position) noexcept
{
    const std::int64_t p = std::clamp<std::int64_t>(position, 0, layout.steps);
    std::int64_t x = layout.metrics.leftMargin;
    x += layout.pixelsPerStep ? p * layout.pixelsPerStep : p / layout.stepsPerPixel;
    for (const std::int64_t divisor : layout.divisors)
        if (divisor) x += p / divisor;
    return static_cast<int>(x);
}

namespace {

// The first position whose centre lies at or right of `x` (steps + 1 when there is none); the
// centres never decrease with the position.
std::int64_t FirstAtOrRight(const TrackBarLayout& layout, int x) noexcept
{
    std::int64_t low = 0;
    std::int64_t high = layout.steps + 1;
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (ThumbCentre(layout, middle) < x)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

} // namespace

std::int64_t NearestPosition(const TrackBarLayout& layout, int x) noexcept
{
    const std::int64_t right = FirstAtOrRight(layout, x);
    if (right > layout.steps) return layout.steps;
    if (right == 0) return 0;
    const int leftPixel = ThumbCentre(layout, right - 1);
    // Of the positions on the nearer pixel, the first.
    if (x - leftPixel <= ThumbCentre(layout, right) - x) return FirstAtOrRight(layout, leftPixel);
    return right;
}

std::int64_t NeighbouringPixelPosition(const TrackBarLayout& layout, std::int64_t position, int direction) noexcept
{
    const std::int64_t start = std::clamp<std::int64_t>(position, 0, layout.steps);
    const int pixel = ThumbCentre(layout, start);
    if (direction > 0) {
        const std::int64_t next = FirstAtOrRight(layout, pixel + 1);
        return next > layout.steps ? start : next;
    }
    const std::int64_t first = FirstAtOrRight(layout, pixel);
    return first == 0 ? start : FirstAtOrRight(layout, ThumbCentre(layout, first - 1));
}

} // namespace vig
