#pragma once
// The dial gauge's geometry and what each of its modes draws. The dial is the upper half of an
// ellipse: its left end stands for 0, its top for 50 and its right end for 100.

#include "window/portable/Colour.h"

namespace vig {

struct SectorPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const SectorPoint&, const SectorPoint&) = default;
};

struct SectorGeometry {
    int cx = 0;
    int cy = 0;
    int rx = 0;
    int ry = 0;
};

// From the client rectangle: cx = (left + right) / 2, cy = bottom - H / 8, rx = W x 35 / 100,
// ry = H x 80 / 100.
SectorGeometry ComputeSectorGeometry(int left, int top, int right, int bottom) noexcept;

// The angle of `value` in degrees from the upward vertical, positive to the right: (v x 3.6 - 180) / 2,
// with 1 read as 1.25 (so that it shows at all), values above 100 as 100 and negative ones as 0
// degrees.
double SectorAngle(int value) noexcept;

// The nearest integer; halves go away from zero (2.5 -> 3, -2.5 -> -3).
int RoundHalfAwayFromZero(double value) noexcept;

// The point of `value` on the ellipse of radii (radiusX, radiusY) around the centre, each coordinate
// rounded to the nearest integer, halves away from zero.
SectorPoint SectorPointAt(const SectorGeometry& g, int value, int radiusX, int radiusY) noexcept;
// On the dial (scale 1).
SectorPoint DialPoint(const SectorGeometry& g, int value) noexcept;
// The needle's end: scale 0.85, with the radii rx x 85 / 100 and ry x 85 / 100.
SectorPoint NeedleEnd(const SectorGeometry& g, int value) noexcept;
SectorPoint DialLeftEnd(const SectorGeometry& g) noexcept;

// Values 1 to 100 (and those above, shown as 100) fill part of the dial, and only when their point
// is not the left end.
bool HasSectorFill(const SectorGeometry& g, int value) noexcept;
// A needle whose end has a coordinate 0 is left out.
bool HasNeedle(SectorPoint end) noexcept;

inline constexpr int kHubRadius = 7;
inline constexpr int kMarkerRadius = 4;
inline constexpr int kNeedleWidth = 4;
inline constexpr int kNoIcon = 0;

// What a mode draws on the dial.
struct SectorLook {
    bool fill = false;       // the filled part for values 1 to 100
    bool needle = false;     // the needle and the hub
    int icon = kNoIcon;      // resource number of the icon over the dial
    bool hatch = false;      // the dial white under a fixed 8 x 8 black-on-white hatch
    bool baseColour = false; // the dial in the base colour; the default colour otherwise
    bool marker = false;     // the marker may show
};
SectorLook SectorLookOf(int mode) noexcept;

// The icon's top-left corner for a client area of W x H: (W / 2 - 16, (H / 2 - 16) x 90 / 100).
SectorPoint SectorIconOrigin(int width, int height) noexcept;

// The marker shows when it is on, the mode allows it and both coordinates are at least 5.
bool ShowsSectorMarker(int mode, bool markerOn, int x, int y) noexcept;

struct SectorColours {
    Colour base = Rgb(255, 255, 255);
    Colour fill = Rgb(0, 255, 0);
    Colour low = Rgb(255, 255, 0);
    Colour dialDefault = Rgb(153, 153, 153);
    Colour needle = Rgb(0, 0, 0);
    Colour hub = Rgb(0, 0, 0);
};
inline constexpr Colour kSectorMarkerColour = Rgb(255, 102, 0);

// The filled part's colour: the low colour at or below the low threshold.
Colour SectorFillColour(const SectorColours& colours, int value, int lowThreshold) noexcept;

} // namespace vig
