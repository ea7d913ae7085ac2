#include "window/portable/SectorGeometry.h"

#include "portable/ids/IconIds.h"

#include <algorithm>
#include <cmath>

namespace vig {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kIconHalf = 16;

} // namespace

int RoundHalfAwayFromZero(double value) noexcept { return static_cast<int>(std::round(value)); }

SectorGeometry ComputeSectorGeometry(int left, int top, int right, int bottom) noexcept
{
    const int width = right - left;
    const int height = bottom - top;
    SectorGeometry g;
    g.cx = (left + right) / 2;
    // A client area of 200 x 100 at the origin gives centre (100, 88) and radii 70 and 80, so the
    // dial's top lies at y = 8.
    g.cy = bottom - height / 8;
    g.rx = width * 35 / 100;
    g.ry = height * 80 / 100;
    return g;
}

double SectorAngle(int value) noexcept
{
    // A negative value points straight up, as 50 does, not to the left end as 0 does.
    if (value < 0) return 0.0;
    // Read as 1.25, the value 1 gives -87.75 degrees instead of -88.2; 0 gives -90 and 100 gives
    // 90.
    const double v = value == 1 ? 1.25 : static_cast<double>(std::min(value, 100));
    return (v * 3.6 - 180.0) / 2.0;
}

SectorPoint SectorPointAt(const SectorGeometry& g, int value, int radiusX, int radiusY) noexcept
{
    const double radians = SectorAngle(value) * kPi / 180.0;
    // sin and cos of exact multiples of 90 degrees come out a hair off zero; rounding takes care of it.
    return {RoundHalfAwayFromZero(g.cx + radiusX * std::sin(radians)),
            RoundHalfAwayFromZero(g.cy - radiusY * std::cos(radians))};
}

SectorPoint DialPoint(const SectorGeometry& g, int value) noexcept { return SectorPointAt(g, value, g.rx, g.ry); }

SectorPoint NeedleEnd(const SectorGeometry& g, int value) noexcept
{
    return SectorPointAt(g, value, g.rx * 85 / 100, g.ry * 85 / 100);
}

SectorPoint DialLeftEnd(const SectorGeometry& g) noexcept { return {g.cx - g.rx, g.cy}; }

bool HasSectorFill(const SectorGeometry& g, int value) noexcept
{
    // On a flat dial a small value can round onto the left end: with radii 20 and 10, value 1
    // rises 0.39 pixels, which rounds to none.
    return value >= 1 && !(DialPoint(g, value) == DialLeftEnd(g));
}

bool HasNeedle(SectorPoint end) noexcept { return end.x != 0 && end.y != 0; }

SectorLook SectorLookOf(int mode) noexcept
{
    SectorLook look;
    look.baseColour = mode >= 1 && mode <= 6;
    look.marker = mode != 1 && mode != 5 && mode != 6;
    switch (mode) {
    case 1:
        break;
    case 2:
        look.fill = look.needle = true;
        break;
    case 3:
        look.fill = look.needle = true;
        look.icon = kIdiDialInk;
        break;
    case 4:
        look.fill = look.needle = true;
        look.icon = kIdiDialWarning;
        break;
    case 5:
        look.icon = kIdiDialWarning;
        break;
    case 6:
        look.hatch = true;
        break;
    default:
        look.needle = true;
        break;
    }
    return look;
}

SectorPoint SectorIconOrigin(int width, int height) noexcept
{
    return {width / 2 - kIconHalf, (height / 2 - kIconHalf) * 90 / 100};
}

bool ShowsSectorMarker(int mode, bool markerOn, int x, int y) noexcept
{
    return markerOn && SectorLookOf(mode).marker && x >= 5 && y >= 5;
}

Colour SectorFillColour(const SectorColours& colours, int value, int lowThreshold) noexcept
{
    return value <= lowThreshold ? colours.low : colours.fill;
}

} // namespace vig
