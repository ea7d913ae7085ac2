#include "window/portable/InkTankGeometry.h"

#include <algorithm>

namespace vig {

namespace {

constexpr int kMarkGap = 2;
// "100%" in the label's font needs about this many pixels; a narrower body gets a strip as wide as
// the control.
constexpr int kLabelMinWidth = 28;

} // namespace

InkTankGeometry ComputeInkTankGeometry(int width, int height, const InkMeterState& state, int level, MeterMark mark,
                                       bool label) noexcept
{
    InkTankGeometry g;
    width = std::max(width, 0);
    height = std::max(height, 0);
    level = std::clamp(level, 0, kMeterLevelMax);
    g.unit = std::min(height / 10 + 1, width / 7 + 1);
    g.lidHeight = g.unit * 3 / 2;
    const int fullHeight = std::max(height - g.lidHeight - 2, 0);
    int bodyHeight = fullHeight;
    if (UsesSlotMaximum(state.lastCommand)) {
        bodyHeight = fullHeight * std::clamp(state.slotMax, 0, kMeterLevelMax) / kMeterLevelMax;
        if (state.bottomAlign == 1) g.shift = fullHeight - bodyHeight;
    }
    g.lidTop = g.shift;
    g.bodyTop = g.shift + g.lidHeight;
    g.bodyBottom = g.bodyTop + bodyHeight;
    // Ticks, a gap and the outline on the left; the outline and a shadow line on the right.
    g.bodyLeft = kMeterTickLength + 2;
    g.bodyRight = std::max(width - 3, g.bodyLeft);
    g.levelY = (kMeterLevelMax - level) * bodyHeight / kMeterLevelMax + g.lidHeight + g.shift;
    for (int i = 0; i < 5; ++i) g.tickY[i] = g.bodyTop + bodyHeight * 25 * i / kMeterLevelMax;

    if (mark == MeterMark::None || width < kMeterMarkSize + g.bodyLeft) return g;
    // The mark goes into the empty part above the level line when it fits there, else into the ink
    // below it; it never covers the line. A label takes the mark's place and pushes it down.
    const int needed = kMeterMarkSize + (label ? kMeterLabelHeight : 0) + 2 * kMarkGap;
    int top = -1;
    if (g.levelY - g.bodyTop >= needed)
        top = g.bodyTop + kMarkGap;
    else if (g.bodyBottom - (g.levelY + 1) >= needed)
        top = g.levelY + 1 + kMarkGap;
    if (top < 0) return g;
    g.hasMark = true;
    g.markX = width - kMeterMarkSize;
    g.markY = top;
    if (label) {
        g.hasLabel = true;
        g.labelTop = top;
        g.labelSpansClient = g.bodyRight - g.bodyLeft < kLabelMinWidth;
        g.labelLeft = g.labelSpansClient ? 0 : g.bodyLeft;
        g.labelRight = g.labelSpansClient ? width : g.bodyRight;
        g.markY = top + kMeterLabelHeight;
    }
    return g;
}

} // namespace vig
