#pragma once
// Where the parts of an ink meter lie in its client area, in pixels: the lid, the body, the level
// line, the scale ticks, the mark and the percentage label. The multi-ink and cylinder styles use
// the same lid and body.

#include "window/portable/InkMeterLook.h"
#include "window/portable/InkMeterState.h"

#include <array>

namespace vig {

inline constexpr int kMeterTickLength = 3;
inline constexpr int kMeterMarkSize = 12;
inline constexpr int kMeterLabelHeight = 15;

struct InkTankGeometry {
    int unit = 0;      // the smaller of height / 10 + 1 and width / 7 + 1
    int lidHeight = 0; // 1.5 units
    int shift = 0;     // how far a shortened, bottom-aligned tank moved down
    int lidTop = 0;
    // The body holds the ink: [bodyLeft, bodyRight) x [bodyTop, bodyBottom). It is framed by an
    // outline one pixel outside it, with the scale ticks to the left and a shadow line to the right.
    int bodyLeft = 0;
    int bodyRight = 0;
    int bodyTop = 0;
    int bodyBottom = 0;
    int levelY = 0; // the first row of ink; bodyBottom when the tank is empty
    std::array<int, 5> tickY{};
    // The mark's top-left corner (kMeterMarkSize square), when there is room for it.
    bool hasMark = false;
    int markX = 0;
    int markY = 0;
    // The label strip [labelLeft, labelRight) x [labelTop, labelTop + kMeterLabelHeight).
    bool hasLabel = false;
    int labelLeft = 0;
    int labelRight = 0;
    int labelTop = 0;
    // The strip is as wide as the whole control (then drawn in the button face colour).
    bool labelSpansClient = false;
};

// For a client area of `width` x `height` pixels showing `level` (0-100). A body that does not fit
// (a control too small) comes out empty (bodyRight <= bodyLeft or bodyBottom <= bodyTop).
InkTankGeometry ComputeInkTankGeometry(int width, int height, const InkMeterState& state, int level, MeterMark mark,
                                       bool label) noexcept;

} // namespace vig
