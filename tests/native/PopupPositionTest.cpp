// Where a status window in the pop-up position mode goes, and the default monitoring interval.

#include "window/portable/DefaultTimer.h"
#include "window/portable/PopupPosition.h"

#include <gtest/gtest.h>

namespace {

// Each axis is judged alone: x = 1025 moves to 362 while y = 50 stays, and one replaced axis is
// enough to set the fallback flag. Types 3 and 4 fall back to the bottom right, 1024 - 300 = 724
// and 768 - 200 = 568; types 1 and 2 to the centre.
TEST(PopupPosition, SavedPlacesOffTheScreenTakeTheFallbackOfTheType)
{
    // A 300 x 200 window on a 1024 x 768 work area.
    const struct {
        const char* what;
        int x, y, type;
        int placedX, placedY;
        bool fallback;
    } cases[] = {
        {"a saved place on the screen stays", 100, 50, 1, 100, 50, false},
        {"never saved: centred", vig::kUnsavedPosition, vig::kUnsavedPosition, 2, 362, 284, true},
        {"never saved, printing layout: bottom right", vig::kUnsavedPosition, vig::kUnsavedPosition, 3, 724, 568, true},
        {"hidden printing layout: bottom right too", vig::kUnsavedPosition, vig::kUnsavedPosition, 4, 724, 568, true},
        {"x beyond the right edge", 1025, 50, 1, 362, 50, true},
        {"x at the right edge stays", 1024, 50, 1, 1024, 50, false},
        {"the window's right end left of the screen", -301, 50, 1, 362, 50, true},
        {"partly left of the screen stays", -300, 50, 1, -300, 50, false},
        {"y beyond the bottom", 100, 769, 2, 100, 284, true},
        {"the window's bottom above the screen", 100, -201, 2, 100, 284, true},
        {"extreme values do not overflow", -2147483647 - 1, 2147483647, 1, 362, 284, true},
    };
    // Both limits are inclusive: x is kept from -300, the window's width to the left, up to 1024.
    for (const auto& c : cases) {
        const vig::PopupPlacement place = vig::PlacePopup(c.x, c.y, 300, 200, 1024, 768, c.type);
        EXPECT_EQ(place.x, c.placedX) << c.what;
        EXPECT_EQ(place.y, c.placedY) << c.what;
        EXPECT_EQ(place.fallbackUsed, c.fallback) << c.what;
    }
}

TEST(PopupPosition, OutsideThePopUpModeTheWindowIsCentred)
{
    const vig::PopupPlacement place = vig::CentredPlace(300, 200, 1024, 768);
    EXPECT_EQ(place.x, 362);
    EXPECT_EQ(place.y, 284);
    EXPECT_FALSE(place.fallbackUsed);
    // Centring does not stop at zero: (1024 - 1100) / 2 = -38, so a window too large sticks out
    // equally on both sides.
    const vig::PopupPlacement wide = vig::CentredPlace(1100, 900, 1024, 768);
    EXPECT_EQ(wide.x, -38);
    EXPECT_EQ(wide.y, -66);
}

// A value out of range becomes 10, not the nearest limit: 61 gives 10, not 60.
TEST(DefaultTimer, OnlyTwoToSixtySecondsAreTaken)
{
    const struct {
        int read, seconds;
    } cases[] = {{1, 10}, {61, 10}, {0, 10}, {-5, 10}, {2, 2}, {60, 60}, {10, 10}, {30, 30}};
    for (const auto& c : cases) EXPECT_EQ(vig::ClampDefaultTimer(c.read), c.seconds) << c.read;
}

} // namespace
