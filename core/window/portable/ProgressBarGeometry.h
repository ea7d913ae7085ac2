#pragma once
// Which part of a progress bar is done: the bar's length times the position in its range, grown from
// one edge.

namespace vig {

enum class BarDirection { FromLeft, FromRight, FromTop, FromBottom };

struct BarRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const BarRect&, const BarRect&) = default;
};

// (pos - min) x (length - 1) / (max - min), with pos held inside the range; 0 for an empty range.
int BarPosition(int pos, int min, int max, int length) noexcept;

// The done part of `bar`: `BarPosition` pixels from the direction's edge.
BarRect DonePart(const BarRect& bar, int pos, int min, int max, BarDirection direction) noexcept;

} // namespace vig
