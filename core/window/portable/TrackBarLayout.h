#pragma once
// The track bar's geometry: which layout its height gives, how the steps of its range share the
// pixels of its groove, and where the thumb's centre lies for each position.

#include <cstdint>

namespace vig {

struct TrackBarMetrics {
    bool tall = true; // client height above 22 pixels
    int thumbWidth = 14;
    int rightMargin = 10;
    int leftMargin = 12;
    int lineY = 10; // the reference line the groove and the thumb are placed around
    // The thumb's outline around its centre x and the reference line y.
    int thumbHalfWidth = 7;
    int thumbTop = 8;        // above the line
    int thumbSideBottom = 7; // below the line
    int thumbTip = 12;       // below the line
    // The ticks below the groove start this far below the line.
    int tickTop = 14;
};

TrackBarMetrics TrackBarMetricsFor(int clientHeight) noexcept;

struct TrackBarLayout {
    TrackBarMetrics metrics;
    std::int64_t steps = 1;         // maximum - minimum, at least 1
    std::int64_t length = 0;        // pixels for the steps: client width - right margin - thumb width
    std::int64_t pixelsPerStep = 0; // when there are enough pixels; 0 otherwise
    std::int64_t stepsPerPixel = 0; // k, when one pixel covers several steps; 0 otherwise
    std::int64_t divisors[3] = {};  // every multiple of each gets one spare pixel; 0: not in use
    std::int64_t spareAtEnd = 0;    // spare pixels left at the right end of the groove
};

TrackBarLayout ComputeTrackBarLayout(int clientWidth, int clientHeight, std::int64_t steps) noexcept;

// The thumb's centre for `position` (0 to steps).
int ThumbCentre(const TrackBarLayout& layout, std::int64_t position) noexcept;
// The position whose thumb centre is nearest to `x` (the lower one of two as near).
std::int64_t NearestPosition(const TrackBarLayout& layout, int x) noexcept;
// The next position after (direction 1) or before (-1) `position` whose centre lies on another
// pixel; `position` itself at the end of the range.
std::int64_t NeighbouringPixelPosition(const TrackBarLayout& layout, std::int64_t position, int direction) noexcept;

} // namespace vig
