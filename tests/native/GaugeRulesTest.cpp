// The dial gauge's geometry (integer centre and radii, angles, points rounded halves away from
// zero), what each mode draws, and the ink tank view's rules: ink codes to meter types, level bytes,
// and the meter commands of the warning and error masks.

#include "window/portable/InkTankRules.h"
#include "window/portable/SectorGeometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using vig::MeterMaskCommand;
using vig::SectorPoint;

// A 200 x 120 gauge: centre (100, 105), radii 70 and 96; the needle's radii 59 and 81.
const vig::SectorGeometry kGauge = vig::ComputeSectorGeometry(0, 0, 200, 120);

TEST(SectorGeometry, CentreAndRadiiInIntegers)
{
    // The centre is half the width across and an eighth of the height above the bottom: 120 - 120
    // / 8 = 105. The radii are 35 percent of the width and 80 percent of the height, with
    // fractions cut off.
    EXPECT_EQ(kGauge.cx, 100);
    EXPECT_EQ(kGauge.cy, 105);
    EXPECT_EQ(kGauge.rx, 70);
    EXPECT_EQ(kGauge.ry, 96);
    // Offsets and odd sizes: (10 + 211) / 2, 130 - 121 / 8, 201 x 35 / 100, 121 x 80 / 100.
    const vig::SectorGeometry odd = vig::ComputeSectorGeometry(10, 9, 211, 130);
    EXPECT_EQ(odd.cx, 110);
    EXPECT_EQ(odd.cy, 115);
    EXPECT_EQ(odd.rx, 70);
    EXPECT_EQ(odd.ry, 96);
}

TEST(SectorGeometry, PointsOfValues)
{
    // The angle is value x 1.8 - 90 degrees, so 0 lies left, 50 up and 100 right. For 25 the dial
    // point is 100 - 70 x 0.707 = 50.5 across, rounded to 51, and 105 - 96 x 0.707 = 37.1 down,
    // rounded to 37.
    struct Case {
        int value;
        double angle;
        SectorPoint dial;
        SectorPoint needle;
    };
    const Case cases[] = {
        {0, -90.0, {30, 105}, {41, 105}},    {1, -87.75, {30, 101}, {41, 102}}, // as if it were 1.25
        {25, -45.0, {51, 37}, {58, 48}},     {50, 0.0, {100, 9}, {100, 24}},
        {100, 90.0, {170, 105}, {159, 105}}, {-5, 0.0, {100, 9}, {100, 24}}, // negative values point straight up
        {150, 90.0, {170, 105}, {159, 105}},                                 // above 100 shows as 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(vig::SectorAngle(c.value), c.angle);
        EXPECT_EQ(vig::DialPoint(kGauge, c.value), c.dial);
        EXPECT_EQ(vig::NeedleEnd(kGauge, c.value), c.needle);
    }
    // The left end is the dial point of the value 0, where the fill begins.
    EXPECT_EQ(vig::DialLeftEnd(kGauge), (SectorPoint{30, 105}));
}

TEST(SectorGeometry, RoundingTakesHalvesAwayFromZero)
{
    // The geometry of a 2 x 2 area: centre (1, 2), radii 0 and 1; the value 50 points at (1, 1).
    const vig::SectorGeometry tiny = vig::ComputeSectorGeometry(0, 0, 2, 2);
    EXPECT_EQ(vig::DialPoint(tiny, 50), (SectorPoint{1, 1}));
    struct Case {
        double value;
        int rounded;
    };
    // The pair 2.5 and -2.5 rules out two common ways of rounding: halves to even would give 2,
    // and adding a half and taking the floor would turn -2.5 into -2.
    for (const Case c : {Case{2.5, 3}, Case{-2.5, -3}, Case{2.4999, 2}, Case{-0.5, -1}, Case{0.5, 1}})
        EXPECT_EQ(vig::RoundHalfAwayFromZero(c.value), c.rounded) << c.value;
}

TEST(SectorGeometry, FillAndNeedle)
{
    // There is a fill only when the value is above 0 and its rounded dial point differs from the
    // left end.
    EXPECT_FALSE(vig::HasSectorFill(kGauge, 0));
    EXPECT_FALSE(vig::HasSectorFill(kGauge, -1));
    EXPECT_TRUE(vig::HasSectorFill(kGauge, 1));
    EXPECT_TRUE(vig::HasSectorFill(kGauge, 100));
    // A dial too flat for 1 to move its point: no fill.
    const vig::SectorGeometry flat = vig::ComputeSectorGeometry(0, 0, 200, 2);
    // Here the vertical radius is 2 x 80 / 100 = 1, so the value 1 lifts its point by about 0.04
    // pixels. Rounding puts it back on the left end.
    EXPECT_FALSE(vig::HasSectorFill(flat, 1));

    // A needle end with 0 in either coordinate counts as no needle, whatever the other coordinate
    // is.
    EXPECT_TRUE(vig::HasNeedle({41, 105}));
    EXPECT_FALSE(vig::HasNeedle({0, 105}));
    EXPECT_FALSE(vig::HasNeedle({41, 0}));
}

TEST(SectorGeometry, WhatEachModeDraws)
{
    struct Case {
        int mode;
        bool fill, needle;
        int icon;
        bool hatch, base, marker;
    };
    // Modes outside 0 to 6, here 7 and -1, look like mode 0: needle and marker without a fill.
    const Case cases[] = {
        {0, false, true, 0, false, false, true},   {1, false, false, 0, false, true, false},
        {2, true, true, 0, false, true, true},     {3, true, true, 15110, false, true, true},
        {4, true, true, 15111, false, true, true}, {5, false, false, 15111, false, true, false},
        {6, false, false, 0, true, true, false},   {7, false, true, 0, false, false, true},
        {-1, false, true, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const vig::SectorLook look = vig::SectorLookOf(c.mode);
        EXPECT_EQ(look.fill, c.fill);
        EXPECT_EQ(look.needle, c.needle);
        EXPECT_EQ(look.icon, c.icon);
        EXPECT_EQ(look.hatch, c.hatch);
        EXPECT_EQ(look.baseColour, c.base);
        EXPECT_EQ(look.marker, c.marker);
    }
    EXPECT_EQ(vig::SectorIconOrigin(200, 120), (SectorPoint{84, 39}));
    // The marker needs a mode that has one, the flag set and enough room. A side of 5 is enough
    // and a width of 4 is too small, even with a height of 50.
    EXPECT_TRUE(vig::ShowsSectorMarker(2, true, 5, 5));
    EXPECT_FALSE(vig::ShowsSectorMarker(2, true, 4, 50));
    EXPECT_FALSE(vig::ShowsSectorMarker(2, false, 50, 50));
    EXPECT_FALSE(vig::ShowsSectorMarker(5, true, 50, 50));

    const vig::SectorColours colours;
    // The limit itself still belongs to the low colour: 20 of 20 is yellow and 21 is green.
    EXPECT_EQ(vig::SectorFillColour(colours, 20, 20), vig::Rgb(255, 255, 0));
    EXPECT_EQ(vig::SectorFillColour(colours, 21, 20), vig::Rgb(0, 255, 0));
}

TEST(InkTankRules, InkCodesAndLevelBytes)
{
    struct Code {
        std::uint16_t code;
        int type;
    };
    // Codes without a meter give type 0. 0x0103 is among them because cutting it to its low byte 3
    // would wrongly yield type 2.
    for (const Code c : {Code{1, 1}, Code{3, 2}, Code{6, 5}, Code{4, 3}, Code{7, 6}, Code{5, 4}, Code{0, 0}, Code{2, 0},
                         Code{8, 0}, Code{0x0103, 0}})
        EXPECT_EQ(vig::MeterTypeOfInkCode(c.code), c.type) << c.code;

    struct Level {
        std::uint8_t byte;
        bool hasLevel;
        int level;
    };
    // Bytes such as 180 and 252 are held at 100 and still count as levels. From 253 on there is no
    // level, yet 100 is reported, so hasLevel must be read first.
    for (const Level l :
         {Level{0, true, 0}, Level{55, true, 55}, Level{100, true, 100}, Level{180, true, 100}, Level{252, true, 100},
          Level{253, false, 100}, Level{254, false, 100}, Level{255, false, 100}}) {
        const vig::InkLevelReading reading = vig::ReadInkLevelByte(l.byte);
        // The byte is widened for the message, since a stream would print a std::uint8_t as a
        // character.
        EXPECT_EQ(reading.hasLevel, l.hasLevel) << int{l.byte};
        EXPECT_EQ(reading.level, l.level) << int{l.byte};
    }
}

TEST(InkTankRules, MaskCommands)
{
    struct Case {
        const char* name;
        bool warning;
        std::uint32_t mask;
        std::vector<MeterMaskCommand> commands;
    };
    // The templates leave the slot at 0, and the helper below sets it on a copy, so one template
    // serves several slots.
    const MeterMaskCommand warn{0, 15, true, 0, 0, true};
    auto at = [](MeterMaskCommand c, int slot) {
        c.slot = slot;
        return c;
    };
    const MeterMaskCommand empty{0, 16, false, 0, 0, false};
    const MeterMaskCommand failed{0, 18, true, 1, 1, true};
    const MeterMaskCommand unknown{0, 18, true, 0, 1, true};
    // Each slot owns four bits of the mask, slot 1 the lowest. 0x20000 is thus bit 0x2 of slot 5,
    // and 0x300 holds bits 0x1 and 0x2 of slot 3, which give two commands in that order. Equal
    // commands are not merged, as the warning mask 0x3 shows.
    const Case cases[] = {
        {"no bits", false, 0, {}},
        {"slot 2, bit 0x2: error state 1", false, 0x20, {at(failed, 2)}},
        {"slot 1 empty: no block", false, 0x1, {at(empty, 1)}},
        {"slot 3, bit 0x4", false, 0x400, {at(failed, 3)}},
        {"slot 4, bit 0x8: state 0, flag 1", false, 0x8000, {at(unknown, 4)}},
        {"two bits of one slot, lowest first", false, 0x300, {at(empty, 3), at(failed, 3)}},
        {"slots in order", false, 0x100001, {at(empty, 1), at(empty, 6)}},
        {"slots 7 and 8 have no meter", false, 0xFF000000, {}},
        {"warning bits 0x1 and 0x2", true, 0x3, {at(warn, 1), at(warn, 1)}},
        {"warning, slot 5", true, 0x20000, {at(warn, 5)}},
        {"warning bits 0x4 and 0x8 send nothing", true, 0xCC, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.warning ? vig::WarningMaskCommands(c.mask) : vig::ErrorMaskCommands(c.mask), c.commands);
    }
}

} // namespace
