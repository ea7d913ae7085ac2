/*
 * Carries out a track bar's numbered commands on its state and reports what the window has to do
 * next. Position, maximum and mark are held relative to the origin, so commands that take a
 * caller's position subtract it and those that answer with one add it. Drawing, layout and
 * notification are left to the caller through the result flags. InitTrackBarState has to run
 * first, since a zeroed maximum leaves no room to move.
 */
#include "window/portable/TrackBarState.h"

#include <algorithm>

namespace vig {

namespace {

bool InRange(const TrackBarState& state, std::int64_t position) noexcept
{
    return position >= 0 && position <= state.maximum;
}

std::int32_t AtLeastOne(std::int64_t value) noexcept
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 1, INT32_MAX));
}

// After a change of the range: the position and the mark stay inside it.
void KeepInsideRange(TrackBarState& state) noexcept
{
    state.position = std::clamp(state.position, 0, state.maximum);
    if (state.hasMark && !InRange(state, state.marked)) state.hasMark = 0;
}

} // namespace

// Sets only the fields that don't start at 0 and relies on the zeroed block for the rest.
void InitTrackBarState(TrackBarState& state) noexcept
{
    state.maximum = 100;
    state.pageStep = 10;
    state.tickInterval = 1;
    state.enabled = 1;
}

bool MoveTrackBar(TrackBarState& state, std::int64_t position) noexcept
{
    // Clamping in 64 bits before the cast keeps a far-off position from wrapping into the range.
    const auto target = static_cast<std::int32_t>(std::clamp<std::int64_t>(position, 0, state.maximum));
    if (target == state.position) return false;
    state.position = target;
    return true;
}

std::uint16_t TrackBarNotifyValue(const TrackBarState& state) noexcept
{
    // Only the low 16 bits survive: origin 65000 and position 1000 give 464.
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(state.origin + state.position) & 0xFFFFu);
}

TrackBarCommandResult ApplyTrackBarCommand(TrackBarState& state, int command, std::int64_t value) noexcept
{
    TrackBarCommandResult r;
    const std::int64_t relative = value - state.origin;
    switch (command) {
    case 0: {
        // The two ends come packed in one value, in either order: 0x00640014 gives origin 20 and
        // maximum 80.
        std::int32_t low = static_cast<std::int32_t>(value & 0xFFFF);
        std::int32_t high = static_cast<std::int32_t>((value >> 16) & 0xFFFF);
        if (high < low) std::swap(low, high);
        state.origin = low;
        state.maximum = high == low ? 1 : high - low;
        // The offset is kept, not the caller's value: position 30 above origin 20 reads as 50, and
        // as 30 once the origin is 0.
        KeepInsideRange(state);
        r.relayout = r.repaint = true;
        break;
    }
    case 1:
        state.pageStep = AtLeastOne(value);
        break;
    case 2:
        // A value outside the range goes to the minimum, not to the nearer end as MoveTrackBar's
        // own clamp would have it.
        r.moved = MoveTrackBar(state, InRange(state, relative) ? relative : 0);
        r.repaint = r.moved;
        break;
    case 3:
        r.result = std::int64_t{state.origin} + state.position;
        break;
    case 4:
        state.ticks = value == 1 ? 1 : 0;
        r.repaint = true;
        break;
    case 5:
        // A value outside the range removes an existing mark and answers 0.
        state.hasMark = InRange(state, relative) ? 1 : 0;
        state.marked = state.hasMark ? static_cast<std::int32_t>(relative) : 0;
        r.result = state.hasMark;
        r.repaint = true;
        break;
    case 6:
        state.tickInterval = AtLeastOne(value);
        r.repaint = true;
        break;
    case 7:
        if (value == 0 || value == 1) {
            // A step against either end moves nothing, so the parent isn't notified.
            r.moved = MoveTrackBar(state, std::int64_t{state.position} + (value == 0 ? -1 : 1));
            r.notify = r.repaint = r.moved;
        }
        break;
    case 8:
        // Moves the upper end only: with origin 20, value 50 gives maximum 30, and 20 or less
        // gives 1.
        state.maximum = AtLeastOne(relative);
        KeepInsideRange(state);
        r.relayout = r.repaint = true;
        break;
    case 9:
        r.result = std::int64_t{state.origin} + state.maximum;
        break;
    case 11:
        state.secondForm = 1;
        break;
    default:
        break;
    }
    return r;
}

} // namespace vig
