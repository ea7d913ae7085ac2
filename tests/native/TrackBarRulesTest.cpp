// The track bar's byte-only rules: the two layouts, how the steps of the range share the groove's
// pixels (spare pixels spread by up to three divisors), the thumb's centre and its inverse, and
// what the commands do to the range, the position and the mark.

#include "window/portable/TrackBarLayout.h"
#include "window/portable/TrackBarState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using vig::TrackBarState;

// The commands change the state in place, so each test takes its own bar. The last test also
// relies on the initial range: position 90 must lie within it.
TrackBarState FreshBar()
{
    TrackBarState state{};
    vig::InitTrackBarState(state);
    return state;
}

// The layout changes between heights 22 and 23, so the two calls test both sides of the limit.
TEST(TrackBarLayout, TallAndShortLayouts)
{
    const vig::TrackBarMetrics tall = vig::TrackBarMetricsFor(23);
    EXPECT_TRUE(tall.tall);
    EXPECT_EQ(tall.thumbWidth, 14);
    EXPECT_EQ(tall.rightMargin, 10);
    EXPECT_EQ(tall.leftMargin, 12);
    EXPECT_EQ(tall.lineY, 10);
    const vig::TrackBarMetrics shortBar = vig::TrackBarMetricsFor(22);
    EXPECT_FALSE(shortBar.tall);
    EXPECT_EQ(shortBar.thumbWidth, 8);
    EXPECT_EQ(shortBar.rightMargin, 6);
    EXPECT_EQ(shortBar.leftMargin, 7);
    EXPECT_EQ(shortBar.lineY, 7);
    // The top moves up by 3 and the tip by 4, which makes the short thumb one pixel less high than
    // the tall one.
    EXPECT_EQ(shortBar.thumbTop, tall.thumbTop - 3);
    EXPECT_EQ(shortBar.thumbTip, tall.thumbTip - 4);
}

// In these rows the length is the width less twice the left margin: 124 - 24 = 100 for the tall
// layout, 114 - 14 = 100 for the short one, and 0 where the bar is narrower than that. The steps
// first share it evenly; each divisor d then adds one pixel at every d-th step, and what is still
// left stays at the end.
TEST(TrackBarLayout, StepsShareThePixels)
{
    struct Case {
        const char* name;
        int width, height;
        std::int64_t steps;
        std::int64_t pixelsPerStep, stepsPerPixel;
        std::vector<std::int64_t> divisors;
        std::int64_t spareAtEnd;
        std::vector<int> centres; // of positions 0, 1, ... as far as given
        int lastCentre;           // of the maximum
    };
    // A centre is the left margin plus the even share plus position / d for each divisor. With
    // width 223 there are 199 pixels for 100 steps: one each leaves 99, and the divisors 2, 3 and
    // 6 hand out 50, 33 and 16 of them. Position 4 then sits at 12 + 4 + 2 + 1 + 0 = 19. With
    // width 33, nine pixels serve ten steps, so position 5 sits at 12 + 5/2 + 5/3 = 15, the same
    // pixel as position 4.
    const Case cases[] = {
        {"even", 124, 30, 10, 10, 0, {}, 0, {12, 22, 32}, 112},
        {"one spare pixel stays at the end", 125, 30, 10, 10, 0, {}, 1, {12, 22}, 112},
        {"two spare pixels: every fifth step is a pixel wider",
         126,
         30,
         10,
         10,
         0,
         {5},
         0,
         {12, 22, 32, 42, 52, 63},
         114},
        {"two rounds", 37, 30, 7, 1, 0, {2, 2}, 0, {12, 13, 16}, 25},
        {"three rounds", 223, 30, 100, 1, 0, {2, 3, 6}, 0, {12, 13, 15, 17, 19}, 211},
        {"pixels cover several steps", 33, 30, 10, 0, 2, {3}, 1, {12, 12, 13, 14, 15, 15, 17, 17, 18, 19, 20}, 20},
        {"short layout", 114, 20, 100, 1, 0, {}, 0, {7, 8}, 107},
        {"no room at all", 10, 30, 10, 0, 11, {}, 0, {12, 12}, 12},
        {"an empty range counts as one step", 124, 30, 0, 100, 0, {}, 0, {12}, 112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vig::TrackBarLayout layout = vig::ComputeTrackBarLayout(c.width, c.height, c.steps);
        EXPECT_EQ(layout.pixelsPerStep, c.pixelsPerStep);
        EXPECT_EQ(layout.stepsPerPixel, c.stepsPerPixel);
        std::vector<std::int64_t> divisors;
        // A divisor of 0 marks an unused slot and is left out, so the rows list just the rounds
        // that took place.
        for (const std::int64_t d : layout.divisors)
            if (d) divisors.push_back(d);
        EXPECT_EQ(divisors, c.divisors);
        EXPECT_EQ(layout.spareAtEnd, c.spareAtEnd);
        for (std::size_t p = 0; p < c.centres.size(); ++p)
            EXPECT_EQ(vig::ThumbCentre(layout, static_cast<std::int64_t>(p)), c.centres[p]) << "position " << p;
        // The layout's own step count is used, not the row's: an empty range passes 0 but is laid
        // out as one step, which ends at 112.
        EXPECT_EQ(vig::ThumbCentre(layout, layout.steps), c.lastCentre);
        EXPECT_EQ(c.lastCentre, layout.metrics.leftMargin + layout.length - layout.spareAtEnd)
            << "the maximum sits at the end of the pixels, less the spare ones";
    }
}

TEST(TrackBarLayout, FromPixelsBackToPositions)
{
    // Centres 12, 12, 13, 14, 15, 15, 17, 17, 18, 19, 20.
    const vig::TrackBarLayout layout = vig::ComputeTrackBarLayout(33, 30, 10);
    struct Case {
        int x;
        std::int64_t position;
    };
    // Where positions share a pixel the lowest one is given: 12 gives 0 and 15 gives 4. Pixel 16
    // has no position and lies equally far from 15 and 17; the lower position, 4, wins. Values
    // outside the groove go to the nearer end.
    for (const Case c :
         {Case{0, 0}, Case{12, 0}, Case{14, 3}, Case{15, 4}, Case{16, 4}, Case{17, 6}, Case{19, 9}, Case{200, 10}})
        EXPECT_EQ(vig::NearestPosition(layout, c.x), c.position) << "x " << c.x;

    // The search skips positions that share the current pixel. Position 5 is also at 15, so going
    // right from 4 ends at 6 on pixel 17; going left from 5 passes 4 and ends at 3 on pixel 14.
    EXPECT_EQ(vig::NeighbouringPixelPosition(layout, 4, 1), 6);
    EXPECT_EQ(vig::NeighbouringPixelPosition(layout, 5, -1), 3);
    EXPECT_EQ(vig::NeighbouringPixelPosition(layout, 1, -1), 1) << "no pixel left of the first";
    // At the end of the range the position itself comes back, so a caller can't be led outside.
    EXPECT_EQ(vig::NeighbouringPixelPosition(layout, 10, 1), 10);

    // A huge range on a small bar answers at once.
    const vig::TrackBarLayout huge = vig::ComputeTrackBarLayout(100, 30, INT32_MAX);
    // Here 76 pixels carry over two thousand million steps, about 28 million to a pixel, so trying
    // one position after another would be far too slow.
    EXPECT_EQ(vig::NearestPosition(huge, 1000), huge.steps);
    EXPECT_GT(vig::NeighbouringPixelPosition(huge, 0, 1), 0);
}

TEST(TrackBarCommands, RangeShiftsToItsOrigin)
{
    TrackBarState state = FreshBar();
    // Command 0 packs both ends into one value, the minimum in the low 16 bits and the maximum in
    // the high 16. The state keeps the minimum as origin and the maximum as a distance from it:
    // 250 - 50 = 200.
    vig::TrackBarCommandResult r = vig::ApplyTrackBarCommand(state, 0, (250 << 16) | 50);
    EXPECT_TRUE(r.relayout);
    EXPECT_EQ(state.origin, 50);
    EXPECT_EQ(state.maximum, 200);
    // Command 9 adds the origin again, so callers see 250 and not the stored 200.
    EXPECT_EQ(vig::ApplyTrackBarCommand(state, 9, 0).result, 250);

    // Equal words give 0 to 1; a minimum above the maximum is taken the other way round.
    vig::ApplyTrackBarCommand(state, 0, (7 << 16) | 7);
    EXPECT_EQ(state.origin, 7);
    EXPECT_EQ(state.maximum, 1);
    vig::ApplyTrackBarCommand(state, 0, (10 << 16) | 30);
    EXPECT_EQ(state.origin, 10);
    EXPECT_EQ(state.maximum, 20);

    // Command 8 keeps the origin; a maximum at or below it leaves one step.
    vig::ApplyTrackBarCommand(state, 8, 60);
    // Command 8 takes the maximum in the caller's terms: 60 with origin 10 is stored as 50. The 5
    // below would give -5 and is raised to 1, so the range never becomes empty.
    EXPECT_EQ(vig::ApplyTrackBarCommand(state, 9, 0).result, 60);
    vig::ApplyTrackBarCommand(state, 8, 5);
    EXPECT_EQ(state.maximum, 1);
}

TEST(TrackBarCommands, PositionMarkAndSteps)
{
    TrackBarState state = FreshBar();
    // The range is 20 to 120, so each value passed in or read back differs from the stored one by
    // 20.
    vig::ApplyTrackBarCommand(state, 0, (120 << 16) | 20);

    vig::TrackBarCommandResult r = vig::ApplyTrackBarCommand(state, 2, 70);
    EXPECT_TRUE(r.moved);
    EXPECT_FALSE(r.notify) << "setting the position tells no one";
    EXPECT_EQ(vig::ApplyTrackBarCommand(state, 3, 0).result, 70);
    vig::ApplyTrackBarCommand(state, 2, 500);
    EXPECT_EQ(vig::ApplyTrackBarCommand(state, 3, 0).result, 20) << "out of range goes to the minimum";

    // The result tells whether the mark was taken. 60 is stored as 60 - 20 = 40; 10 lies below the
    // minimum, and refusing it also removes the earlier mark.
    EXPECT_EQ(vig::ApplyTrackBarCommand(state, 5, 60).result, 1);
    EXPECT_EQ(state.marked, 40);
    EXPECT_EQ(vig::ApplyTrackBarCommand(state, 5, 10).result, 0);
    EXPECT_EQ(state.hasMark, 0) << "a mark out of range is forgotten";

    // Command 7 steps within the range and notifies only a real move.
    r = vig::ApplyTrackBarCommand(state, 7, 0);
    // The refused 500 above left the bar at its minimum, so argument 0, a step down, has nowhere
    // to go.
    EXPECT_FALSE(r.moved || r.notify) << "already at the minimum";
    r = vig::ApplyTrackBarCommand(state, 7, 1);
    EXPECT_TRUE(r.moved && r.notify);
    EXPECT_EQ(state.position, 1);
    // The value for the parent includes the origin: 20 + 1 = 21.
    EXPECT_EQ(vig::TrackBarNotifyValue(state), 21);
    r = vig::ApplyTrackBarCommand(state, 7, 2);
    EXPECT_FALSE(r.moved) << "only 0 and 1 step";

    vig::ApplyTrackBarCommand(state, 4, 1);
    EXPECT_EQ(state.ticks, 1);
    // Just 1 turns the ticks on; 2 stores 0 rather than counting as true.
    vig::ApplyTrackBarCommand(state, 4, 2);
    EXPECT_EQ(state.ticks, 0);
    vig::ApplyTrackBarCommand(state, 6, 0);
    EXPECT_EQ(state.tickInterval, 1) << "an interval of 0 would never end the ticks";
    vig::ApplyTrackBarCommand(state, 1, -4);
    EXPECT_EQ(state.pageStep, 1);
    // The argument has no say here: even 0 sets the form to 1.
    vig::ApplyTrackBarCommand(state, 11, 0);
    EXPECT_EQ(state.secondForm, 1);
    for (const int unknown : {10, 12, -1}) EXPECT_EQ(vig::ApplyTrackBarCommand(state, unknown, 5).result, 0);
}

TEST(TrackBarCommands, NarrowingTheRangeKeepsPositionAndMarkInside)
{
    TrackBarState state = FreshBar();
    // Position 90 and mark 80 both lie beyond the new maximum of 50 but are treated differently:
    // the position is pulled back to 50, while the mark is dropped.
    vig::ApplyTrackBarCommand(state, 2, 90);
    vig::ApplyTrackBarCommand(state, 5, 80);
    vig::ApplyTrackBarCommand(state, 8, 50);
    EXPECT_EQ(state.position, 50);
    EXPECT_EQ(state.hasMark, 0);
    // A range beyond 16 bits is told to the parent in its low 16 bits.
    vig::ApplyTrackBarCommand(state, 8, 70000);
    // The wider maximum has to be set first, or 70000 would be out of range and go to the minimum.
    // Command 0 has just 16 bits for each end, so this range goes through command 8.
    vig::ApplyTrackBarCommand(state, 2, 70000);
    EXPECT_EQ(vig::ApplyTrackBarCommand(state, 3, 0).result, 70000);
    // 70000 - 65536 = 4464 is what the parent is told; command 3 is the way to read the full
    // value.
    EXPECT_EQ(vig::TrackBarNotifyValue(state), 70000 & 0xFFFF);
}

} // namespace
