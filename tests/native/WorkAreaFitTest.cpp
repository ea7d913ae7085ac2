// How far a window moves to lie inside the work area of its monitor.

#include "portable/WorkAreaFit.h"

#include <gtest/gtest.h>

namespace {

TEST(WorkAreaFit, AWindowMovesJustEnoughToLieInsideTheWorkArea)
{
    // A 1024 x 768 desktop with a 20-pixel taskbar at its bottom: the work area ends at 748.
    const vig::ScreenBox area{0, 0, 1024, 748};
    const struct {
        const char* what;
        vig::ScreenBox window;
        int x, y;
        bool moved;
    } cases[] = {
        {"inside stays", {100, 50, 400, 250}, 100, 50, false},
        {"touching the right and bottom edges stays", {724, 548, 1024, 748}, 724, 548, false},
        {"under the taskbar: up just enough", {100, 600, 400, 778}, 100, 570, true},
        {"past the right edge: left just enough", {900, 50, 1200, 250}, 724, 50, true},
        {"past the bottom right corner: up and left", {800, 700, 1200, 900}, 624, 548, true},
        {"before the left edge: right just enough", {-40, 50, 260, 250}, 0, 50, true},
        {"above the top edge: down just enough", {100, -30, 400, 170}, 100, 0, true},
        {"taller than the work area: at its top", {100, 300, 400, 1100}, 100, 0, true},
        {"wider than the work area: at its left", {200, 50, 1300, 250}, 0, 50, true},
        {"extreme edges do not overflow",
         {2147483647 - 10, -2147483647 - 1, 2147483647, -2147483647 + 9},
         1014,
         0,
         true},
    };
    for (const auto& c : cases) {
        const vig::FittedOrigin origin = vig::FitInWorkArea(c.window, area);
        EXPECT_EQ(origin.x, c.x) << c.what;
        EXPECT_EQ(origin.y, c.y) << c.what;
        EXPECT_EQ(origin.moved, c.moved) << c.what;
    }
}

TEST(WorkAreaFit, AWorkAreaAwayFromTheOriginAndAnEmptyOne)
{
    // A second monitor right of the first, its taskbar on top.
    const vig::FittedOrigin right = vig::FitInWorkArea({1900, 1000, 2200, 1200}, {1024, 30, 2048, 1080});
    EXPECT_EQ(right.x, 1748);
    EXPECT_EQ(right.y, 880);
    EXPECT_TRUE(right.moved);
    const vig::FittedOrigin empty = vig::FitInWorkArea({1900, 1000, 2200, 1200}, {0, 0, 0, 0});
    EXPECT_EQ(empty.x, 1900);
    EXPECT_EQ(empty.y, 1000);
    EXPECT_FALSE(empty.moved);
}

} // namespace
