// The ink-order reminder's rules without the registry: the borders and their "BorderLine" text, the
// band and the reminder border of a level, the mode table, the decision over one status and the
// pop-up program's parameter text and mutex name.

#include "AsciiText.h"
#include "order/portable/InkOrderBorders.h"
#include "order/portable/InkOrderDecision.h"
#include "order/portable/InkOrderModes.h"
#include "order/portable/InkOrderParameterText.h"
#include "order/portable/InkOrderPopupMutex.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using vig::order::InkOrderBorders;
using Borders = std::array<std::uint32_t, 4>;

// Checks the rules that turn one status into a reminder. A border text gives four borders;
// DecideInkOrder weighs the status's levels against them and the stored values; the border it
// returns leads to a mode text, which goes into the pop-up program's parameter text. The mutex
// name is built apart from that path. The borders fall from first to last, and a default
// InkOrderBorders holds 20, 10, 5 and 0, which the later tests that pass {} rely on.
TEST(InkOrderBorders, DefaultsAreTwentyTenFiveZero) { EXPECT_EQ(InkOrderBorders{}.b, (Borders{20, 10, 5, 0})); }

TEST(InkOrderBorders, BorderLineIsReadNumberByNumber)
{
    struct Case {
        const char16_t* text;
        Borders borders;
    };
    // What follows a number is dropped up to the next comma: "25x" gives 25 and "12;3" gives 12,
    // so the 7 becomes the third border and the fourth is 0. Signs are not accepted, hence 0 for
    // "-5" and "+5". Numbers that are too large stop at 4294967295; by wrapping, 4294967296 would
    // become 0.
    const Case cases[] = {
        {u"30,15,5,1", {30, 15, 5, 1}},
        {u"20,10,5,0", {20, 10, 5, 0}},
        {u" 40, 30 ,20,\t10", {40, 30, 20, 10}}, // leading blanks skipped, the rest ends a number
        {u"25x,12;3,7", {25, 12, 7, 0}},         // a number ends at the first other character
        {u"30,15", {30, 15, 0, 0}},              // numbers the text does not reach are 0
        {u"", {0, 0, 0, 0}},
        {u",,,", {0, 0, 0, 0}},
        {u"-5,+5,abc,5", {0, 0, 0, 5}},
        {u"1,2,3,4,5,6", {1, 2, 3, 4}}, // more than four: the rest is left
        {u"99999999999999999999,4294967295,4294967296,7", {4294967295u, 4294967295u, 4294967295u, 7}},
    };
    for (const Case& c : cases) EXPECT_EQ(vig::order::ParseBorderLine(c.text).b, c.borders) << vigtest::Narrow(c.text);
}

TEST(InkOrderBorders, BandAndReminderBorderOfALevel)
{
    struct Case {
        Borders borders;
        std::uint32_t lowest;
        std::uint32_t band;
        std::uint32_t reminder;
    };
    // The band is the largest border not above the level, or the last border when the level is
    // below all four. The reminder border is the smallest one above the level: 19 gives 20 and 5
    // gives 10. A level equal to the last border gives that border, so with 30, 15, 5, 1 the level
    // 1 gives 1 and not 5. With the default borders a result of 0 has two meanings: level 100 has
    // no border, level 0 has the border 0.
    const Case cases[] = {
        {{20, 10, 5, 0}, 100, 20, 0}, {{20, 10, 5, 0}, 20, 20, 0},  {{20, 10, 5, 0}, 19, 10, 20},
        {{20, 10, 5, 0}, 15, 10, 20}, {{20, 10, 5, 0}, 10, 10, 20}, {{20, 10, 5, 0}, 7, 5, 10},
        {{20, 10, 5, 0}, 5, 5, 10},   {{20, 10, 5, 0}, 4, 0, 5},    {{20, 10, 5, 0}, 1, 0, 5},
        {{20, 10, 5, 0}, 0, 0, 0},    {{30, 15, 5, 1}, 2, 1, 5},    {{30, 15, 5, 1}, 1, 1, 1},
        {{30, 15, 5, 1}, 0, 1, 0},    {{30, 15, 5, 1}, 29, 15, 30}, {{30, 15, 5, 1}, 253, 30, 0},
    };
    for (const Case& c : cases) {
        const InkOrderBorders borders{c.borders};
        EXPECT_EQ(vig::order::BandOf(borders, c.lowest), c.band) << c.lowest;
        EXPECT_EQ(vig::order::BorderOfReminder(borders, c.lowest), c.reminder) << c.lowest;
    }
}

TEST(InkOrderModes, TextsNumbersAndBorders)
{
    const InkOrderBorders borders{{30, 15, 5, 1}};
    struct Case {
        const char16_t* text;
        int number;
        std::uint32_t border;
    };
    // The number in a mode's name is not its border: AUTO20 takes the first border, here 30. MENU
    // keeps 100 whatever the borders are.
    const Case cases[] = {
        {u"MENU", 3, 100}, {u"AUTO20", 4, 30}, {u"AUTO10", 5, 15}, {u"AUTO05", 6, 5}, {u"AUTO00", 7, 1},
    };
    // A mode added to the table without a row here fails at this line.
    ASSERT_EQ(vig::order::InkOrderModeTable().size(), std::size(cases));
    for (const Case& c : cases) {
        const vig::order::InkOrderModeRow* byText = vig::order::ModeOfText(c.text);
        ASSERT_NE(byText, nullptr);
        EXPECT_EQ(byText->number, c.number);
        // Compares pointers: both lookups must return the same row of the table, not an equal
        // copy.
        EXPECT_EQ(vig::order::ModeOfNumber(c.number), byText);
        EXPECT_EQ(vig::order::ModeBorder(byText, borders), c.border);
    }
    EXPECT_EQ(vig::order::ModeOfText(u"auto10"), vig::order::ModeOfNumber(5)); // case does not count
    for (const char16_t* other : {u"", u"AUTO", u"AUTO15", u"MENU ", u"AUTO20\n"})
        EXPECT_EQ(vig::order::ModeOfText(other), nullptr);
    for (int other : {0, 2, 8, -1}) EXPECT_EQ(vig::order::ModeOfNumber(other), nullptr);
    EXPECT_EQ(vig::order::ModeBorder(nullptr, borders), 100u);
}

TEST(InkOrderModes, TheModeOfAReminderBorder)
{
    struct Case {
        Borders borders;
        std::uint32_t border;
        const char16_t* text;
    };
    // The border has to equal one of the four. With 10, 10, 5, 5 the border 5 matches the third
    // and the fourth, and the fourth, AUTO00, wins.
    const Case cases[] = {
        {{20, 10, 5, 0}, 20, u"AUTO20"}, {{20, 10, 5, 0}, 10, u"AUTO10"}, {{20, 10, 5, 0}, 5, u"AUTO05"},
        {{20, 10, 5, 0}, 0, u"AUTO00"},  {{30, 15, 5, 1}, 5, u"AUTO05"},  {{30, 15, 5, 1}, 1, u"AUTO00"},
        {{20, 10, 5, 0}, 7, u""},        {{30, 15, 5, 1}, 0, u""},        // no border matches
        {{10, 10, 5, 5}, 5, u"AUTO00"},  {{10, 10, 5, 5}, 10, u"AUTO10"}, // a later match replaces an earlier
    };
    for (const Case& c : cases)
        EXPECT_EQ(vig::order::ModeTextOfBorder(InkOrderBorders{c.borders}, c.border), c.text) << c.border;
}

using vig::order::InkOrderStored;
using Levels = std::vector<std::uint8_t>;
using Stored6 = std::array<std::optional<std::uint32_t>, 6>;

// Gives all six inks the same stored values. The default last level of 100 keeps levels up to 100
// from reading as a replaced cartridge, so only the comparison with the stored level decides.
InkOrderStored StoredAt(std::uint32_t level, std::uint32_t last = 100)
{
    InkOrderStored stored;
    stored.inkTankType = true;
    stored.levels.fill(level);
    stored.last.fill(last);
    return stored;
}

TEST(InkOrderDecision, DueOrNotByTheLowestLevelAgainstTheStoredOne)
{
    struct Case {
        const char* what;
        Borders borders;
        InkOrderStored stored;
        Levels levels;
        bool due;
        std::uint32_t border;
        const char16_t* mode;
    };
    const Borders standard{20, 10, 5, 0}, custom{30, 15, 5, 1};
    // A reminder is due when the lowest level is below the stored one: 19 is below 20, 20 is not.
    // Level 0 is the exception and is due even with a stored 0. The border comes from the level
    // and not from the stored number, so a stored 20 with level 7 gives 10, AUTO10.
    const Case cases[] = {
        {"stored 20, lowest 25", standard, StoredAt(20), {25, 40, 60}, false, 0, u""},
        {"stored 20, lowest 19", standard, StoredAt(20), {19, 40, 60}, true, 20, u"AUTO20"},
        {"stored 20, lowest 7", standard, StoredAt(20), {60, 7, 60}, true, 10, u"AUTO10"},
        {"stored 20, lowest 20", standard, StoredAt(20), {20, 20}, false, 0, u""},
        {"stored 10, lowest 4", standard, StoredAt(10), {4, 90}, true, 5, u"AUTO05"},
        {"lowest 0 with stored 0", standard, StoredAt(0), {0, 50}, true, 0, u"AUTO00"},
        {"BorderLine, lowest 2", custom, StoredAt(5), {2, 40}, true, 5, u"AUTO05"},
        {"BorderLine, lowest 1", custom, StoredAt(5), {1, 40}, true, 1, u"AUTO00"},
        {"nothing stored yet", standard, StoredAt(0), {80}, false, 0, u""},
        {"disabled",
         standard,
         [] {
             auto s = StoredAt(20);
             // Both levels of this case, 19 and 0, would be due, so only this flag holds the
             // reminder back.
             s.disabled = true;
             return s;
         }(),
         {19, 0},
         false,
         0,
         u""},
        {"no levels", standard, StoredAt(20), {}, false, 0, u""},
    };
    for (const Case& c : cases) {
        const InkOrderBorders borders{c.borders};
        const vig::order::InkOrderDecision d = vig::order::DecideInkOrder(c.levels, c.stored, borders);
        EXPECT_FALSE(d.replaced) << c.what;
        EXPECT_EQ(d.due, c.due) << c.what;
        EXPECT_EQ(d.border, c.border) << c.what;
        // Compared only when due: a border of 0 also stands for no reminder, and would read as
        // AUTO00 with the default borders.
        if (c.due) EXPECT_EQ(vig::order::ModeTextOfBorder(borders, d.border), c.mode) << c.what;
        // The levels are handed back for storing in each case, even when disabled or not due.
        EXPECT_EQ(d.lastToWrite, c.levels) << c.what;
    }
    // The letters' bytes compare as they are: above a stored 100 they read as a replacement, and
    // their band is B0.
    const vig::order::InkOrderDecision letters =
        vig::order::DecideInkOrder(Levels{0xFF, 0xFE, 0xFD}, StoredAt(5), InkOrderBorders{});
    // 255 is above the stored 100, hence the replacement. The new level 20 takes the place of the
    // stored 5, and 253 is not below 20, so nothing is due.
    EXPECT_TRUE(letters.replaced);
    EXPECT_EQ(letters.lowest, 0xFD);
    EXPECT_EQ(letters.newLevel.value_or(0), 20u);
    EXPECT_FALSE(letters.due);
}

TEST(InkOrderDecision, MissingStoredValuesTakeTheirDefaults)
{
    InkOrderStored stored;
    stored.inkTankType = true;
    // No "InkOrderLast": 100, so no level is above it; no "InkOrderLevel": the largest number.
    vig::order::InkOrderDecision d = vig::order::DecideInkOrder(Levels{100, 50}, stored, {});
    EXPECT_FALSE(d.replaced);
    EXPECT_EQ(d.storedLevel, vig::order::kNoStoredLevel);
    EXPECT_TRUE(d.due); // 50 is below the largest number; its border is none of the four
    EXPECT_EQ(d.border, 0u);
    // The smallest stored level counts, a missing one as the largest.
    stored.levels = Stored6{std::nullopt, 30, 10, std::nullopt, 20, std::nullopt};
    // The 10 belongs to the third ink although this status has only two: the smallest is taken
    // over all six stored places. 12 is not below 10.
    d = vig::order::DecideInkOrder(Levels{12, 50}, stored, {});
    EXPECT_EQ(d.storedLevel, 10u);
    EXPECT_FALSE(d.due);
}

TEST(InkOrderDecision, AReplacedCartridgeSetsTheStoredLevelsToTheBandOfTheLowest)
{
    InkOrderStored stored = StoredAt(5, 15);
    stored.last[2] = 14; // the third ink rose from 14 to 100
    const vig::order::InkOrderDecision d = vig::order::DecideInkOrder(Levels{15, 30, 100, 40}, stored, {});
    EXPECT_TRUE(d.replaced);
    ASSERT_TRUE(d.newLevel.has_value());
    // The lowest level, 15, lies in the band of 10. That number replaces the stored 5 before the
    // due check, so the next reminder waits until the level falls below 10.
    EXPECT_EQ(*d.newLevel, 10u);
    EXPECT_EQ(d.storedLevel, 10u);
    EXPECT_FALSE(d.due) << "15 is not below 10";
    EXPECT_EQ(d.lastToWrite, (Levels{15, 30, 100, 40}));

    struct Case {
        std::uint8_t lowest;
        std::uint32_t band;
        bool due;
    };
    // The first ink rises from 0 to 100 in each row. The new level is a border at or below the
    // lowest level, so nothing can be due except at level 0, by its own rule.
    for (const Case& c :
         {Case{100, 20, false}, Case{20, 20, false}, Case{9, 5, false}, Case{3, 0, false}, Case{0, 0, true}}) {
        InkOrderStored fresh = StoredAt(0, 0);
        const vig::order::InkOrderDecision r = vig::order::DecideInkOrder(Levels{100, c.lowest}, fresh, {});
        EXPECT_TRUE(r.replaced);
        // 999 is no band, so a missing new level fails here.
        EXPECT_EQ(r.newLevel.value_or(999), c.band) << int(c.lowest);
        EXPECT_EQ(r.due, c.due) << int(c.lowest);
    }
}

TEST(InkOrderDecision, SevenInksKeepSixButTheLowestIsOfAllSeven)
{
    InkOrderStored stored = StoredAt(20, 50);
    stored.last[5] = 50;
    // Only the seventh ink is low. It makes the reminder due, as 12 is below 20, but it has no
    // stored place and is left out of lastToWrite.
    const Levels seven{50, 50, 50, 50, 50, 50, 12};
    vig::order::InkOrderDecision d = vig::order::DecideInkOrder(seven, stored, {});
    EXPECT_FALSE(d.replaced);
    EXPECT_EQ(d.lowest, 12);
    EXPECT_TRUE(d.due);
    EXPECT_EQ(d.border, 20u);
    EXPECT_EQ(d.lastToWrite, (Levels{50, 50, 50, 50, 50, 50}));
    // A seventh ink above anything kept is no replacement: only six are checked.
    d = vig::order::DecideInkOrder(Levels{50, 50, 50, 50, 50, 50, 100}, stored, {});
    EXPECT_FALSE(d.replaced);
}

TEST(InkOrderDecision, WithoutAnInkTankTypeNothingIsKeptOrStored)
{
    InkOrderStored stored = StoredAt(20);
    stored.inkTankType = false;
    stored.disabled = true; // only looked at with an ink tank type
    const vig::order::InkOrderDecision d = vig::order::DecideInkOrder(Levels{60, 0}, stored, {});
    EXPECT_FALSE(d.newLevel.has_value());
    EXPECT_TRUE(d.lastToWrite.empty());
    // The stored 20 is ignored as well. The level 0 is compared with the largest number, which
    // makes the decision due.
    EXPECT_EQ(d.storedLevel, vig::order::kNoStoredLevel);
    EXPECT_TRUE(d.due); // the pop-up's start refuses it: reminders do not exist for the printer
    EXPECT_EQ(d.border, 0u);
}

TEST(InkOrderParameterText, ThePartsInTheirOrder)
{
    const vig::order::InkOrderTarget target{u"NORVA PX-S100", u"NORVA PX-S100 Series", u"PX-S100", u"USB001"};
    const std::uint8_t levels[] = {0x13, 100, 0, 0xFD, 0xFF, 5, 7};
    const std::uint16_t codes[] = {0x01, 0x03, 0x06, 0x04, 0x07, 0x05, 0x01};
    // Levels are written in hex, so 100 becomes 64. /IC holds the colour codes in decimal, and /N
    // a number for each: 1 stays 1, and 3 to 7 become 2 to 6, so 01 03 06 04 07 05 gives 01 02 05
    // 03 06 04. The seventh level and code are dropped. The leading blanks, absent before /L, /N
    // and /IC, are part of the expected text.
    EXPECT_EQ(vig::order::InkOrderParameterText(u"AUTO20", target, levels, codes), u" /A\n"
                                                                                   u" /T \"AUTO20\"\n"
                                                                                   u" /P \"NORVA PX-S100\"\n"
                                                                                   u" /D \"NORVA PX-S100 Series\"\n"
                                                                                   u" /M \"PX-S100\"\n"
                                                                                   u" /O \"USB001\"\n"
                                                                                   u"/L \"136400FDFF05\"\n"
                                                                                   u"/N \"010205030604\"\n"
                                                                                   u"/IC \"010306040705\"\n");
}

TEST(InkOrderParameterText, UnknownAndLargeColourCodesAndFewInks)
{
    const vig::order::InkOrderTarget target{u"P", u"D", u"M", u"O"};
    const std::uint8_t levels[] = {10, 20, 30};
    const std::uint16_t codes[] = {0x09, 300};
    // The number of levels sets how many entries /N and /IC get: with three levels and two codes,
    // the third code counts as 0. Codes 9 and 300 have no number of their own and give 00 in /N.
    // /IC pads to two digits without cutting, so 09, 300 and 00 make "0930000".
    EXPECT_EQ(vig::order::InkOrderParameterText(u"", target, levels, codes),
              u" /A\n /T \"\"\n /P \"P\"\n /D \"D\"\n /M \"M\"\n /O \"O\"\n/L \"0A141E\"\n/N \"000000\"\n"
              u"/IC \"0930000\"\n");
    EXPECT_EQ(vig::order::InkOrderParameterText(u"AUTO00", target, {}, {}),
              u" /A\n /T \"AUTO00\"\n /P \"P\"\n /D \"D\"\n /M \"M\"\n /O \"O\"\n/L \"\"\n/N \"\"\n/IC \"\"\n");
}

TEST(InkOrderPopupMutex, KeyNameAndProgramFileName)
{
    struct Case {
        const char16_t* key;
        const char16_t* program;
        const char16_t* name;
    };
    // Only what follows the last backslash counts, in the key and in the program path. A full path
    // and a bare name therefore give the same mutex name, which both sides need to meet on one
    // mutex. A text that ends in a backslash leaves its part empty.
    const Case cases[] = {
        {u"Software\\NORVA\\VIG3\\VIGData\\NVLTarget\\Printer0", u"C:\\drv\\PXINKPOP.EXE",
         u"/P Printer0/M PXINKPOP.EXE"},
        {u"Printer0", u"PXINKPOP.EXE", u"/P Printer0/M PXINKPOP.EXE"}, // the pop-up's side has both bare
        {u"Key\\", u"C:\\drv\\", u"/P /M "},
        {u"", u"", u"/P /M "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vig::order::InkOrderPopupMutexName(c.key, c.program), c.name) << vigtest::Narrow(c.key);
}

} // namespace
