#pragma once
// The state of one track bar window and what its commands (WM_USER, wParam = command, lParam =
// value) do to it. Plain data, kept in the window's zero-initialised global memory block; the range
// is held shifted to start at 0, with its minimum as the origin.

#include <cstdint>

namespace vig {

struct TrackBarState {
    std::int32_t origin;   // the caller's minimum
    std::int32_t maximum;  // steps above the origin, at least 1
    std::int32_t position; // 0 to maximum
    std::int32_t pageStep;
    std::int32_t ticks; // tick marks on
    std::int32_t hasMark;
    std::int32_t marked; // the marked position, above the origin
    std::int32_t tickInterval;
    std::int32_t secondForm; // notifications in the second form
    std::int32_t enabled;
    std::int32_t dragging;
    std::int32_t focused;
    std::int32_t repeatDirection; // -1 or 1 while an arrow key repeats on the timer, else 0
};

// Range 0 to 100, page step 10, tick interval 1, enabled.
void InitTrackBarState(TrackBarState& state) noexcept;

struct TrackBarCommandResult {
    std::int64_t result = 0; // the message's result
    bool relayout = false;   // the range changed: the layout is computed again
    bool moved = false;      // the position changed
    bool notify = false;     // the parent hears of the move (only with `moved`)
    bool repaint = false;
};

TrackBarCommandResult ApplyTrackBarCommand(TrackBarState& state, int command, std::int64_t value) noexcept;

// Moves to `position` clamped to the range; true when the position changed.
bool MoveTrackBar(TrackBarState& state, std::int64_t position) noexcept;

// The value the parent is told: origin + position, as 16 bits.
std::uint16_t TrackBarNotifyValue(const TrackBarState& state) noexcept;

} // namespace vig
