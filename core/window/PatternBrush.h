#pragma once
// Brushes of an 8 x 8 pixel pattern (hatches and checkerboards of the gauges).

#include "win/Handles.h"

#include <windows.h>

namespace vig {

// The colour of pattern pixel (x, y), 0 <= x, y < 8.
using PatternPixel = COLORREF (*)(int x, int y, COLORREF first, COLORREF second);

// A brush repeating the 8 x 8 pattern that `pixel` gives from the two colours; empty when it
// cannot be made.
UniqueBrush MakePatternBrush(PatternPixel pixel, COLORREF first, COLORREF second) noexcept;

// Patterns: diagonal stripes of `first` on `second`; dots of `first` on `second`; a checkerboard.
COLORREF DiagonalHatch(int x, int y, COLORREF first, COLORREF second) noexcept;
COLORREF SparseDots(int x, int y, COLORREF first, COLORREF second) noexcept;
COLORREF Checkerboard(int x, int y, COLORREF first, COLORREF second) noexcept;

} // namespace vig
