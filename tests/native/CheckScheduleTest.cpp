// The regional rule of the cartridge wait dialog: the nation table, the stored and the overriding
// dates, the day numbers and when a scheduled check is due, across a month end, a year end and a
// leap day.
#include "cartridge/portable/CheckDate.h"
#include "cartridge/portable/ChipCheckPlan.h"
#include "cartridge/portable/NationTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using vig::CheckDate;

// An unlisted nation, such as 0, -1 or 99999, does not fail the lookup. It gets the end row, three
// zeros, so its schedule is 0 and the printer decides.
TEST(NationTable, EachGroupAndTheEndRow)
{
    // Expected columns: the nation code, then the rule's family, schedule (0 printer decides, 1
    // weekly, 2 daily, 3 always) and dialog flag. In these rows the flag is 1 exactly where the
    // schedule is 2 or 3.
    struct Case {
        int nation;
        int family, schedule, flag;
    } cases[] = {
        {244, 1, 0, 0}, {39, 1, 0, 0},      {183, 1, 0, 0},                     // family 1, the printer decides
        {11, 2, 1, 0},  {166, 2, 1, 0},                                         // family 2, weekly
        {110, 0, 3, 1}, {19618, 0, 3, 1},   {15126, 0, 3, 1}, {209, 0, 3, 1},   // default warning, always
        {134, 1, 2, 1}, {122, 1, 2, 1},                                         // family 1, daily
        {154, 3, 3, 1}, {45, 3, 3, 1},                                          // family 3
        {151, 1, 3, 1}, {237, 1, 3, 1},                                         // family 1, always
        {113, 2, 3, 1}, {7299303, 2, 3, 1},                                     // family 2, always
        {0, 0, 0, 0},   {-1, 0, 0, 0},      {1, 0, 0, 0},     {99999, 0, 0, 0}, // not in the table: the end row
    };
    for (const Case& c : cases) {
        // The loop runs the same three checks for each row, so a failure message needs the nation
        // to tell which row broke.
        SCOPED_TRACE(c.nation);
        const vig::NationRule rule = vig::LookupNation(c.nation);
        EXPECT_EQ(rule.nFamily, c.family);
        EXPECT_EQ(rule.nSchedule, c.schedule);
        EXPECT_EQ(rule.nDialogFlag, c.flag);
    }
}

// The whole text must match: spaces around a number and leading zeros are accepted, but a missing
// or empty part, a sign, another separator or anything after the day gives no date at all, not a
// partial one. A number too large to hold, like 999999999999, is refused too.
TEST(CheckDate, ParsesThreeDecimalNumbers)
{
    struct Case {
        const char16_t* text;
        std::optional<CheckDate> date;
    } cases[] = {
        {u"2010,1,15", CheckDate{2010, 1, 15}},
        {u"2008,0003,0001", CheckDate{2008, 3, 1}},
        {u" 2009 , 12 , 31 ", CheckDate{2009, 12, 31}},
        {u"2010,1", std::nullopt},
        {u"2010,1,15,", std::nullopt},
        {u"2010;1;15", std::nullopt},
        {u"2010,,15", std::nullopt},
        {u"2010,-1,15", std::nullopt},
        {u"2010,1,15x", std::nullopt},
        {u"", std::nullopt},
        {u"999999999999,1,1", std::nullopt},
    };
    for (const Case& c : cases) {
        // Copying char16_t to char unit by unit keeps the text readable only because the cases are
        // plain ASCII.
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        EXPECT_EQ(vig::ParseCheckDate(c.text), c.date);
    }
    // Month and day are padded to four digits, the year is not. The parser has to read this form
    // back, as the next check shows.
    EXPECT_EQ(vig::FormatCheckDate({2008, 3, 1}), u"2008,0003,0001");
    // The parentheses around the expected date are needed: the preprocessor would otherwise split
    // the macro's arguments at the commas inside the braces.
    EXPECT_EQ(vig::ParseCheckDate(vig::FormatCheckDate({2027, 12, 31})), (CheckDate{2027, 12, 31}));
}

// The number is the day plus the lengths of the earlier months, with February at 28 in every year.
// 1 March 2008 gives 31 + 28 + 1 = 60, and 29 February gives 31 + 29 = 60.
TEST(CheckDate, DayNumbersCountNoLeapDay)
{
    EXPECT_EQ(vig::DayNumber({2008, 1, 1}), 1);
    EXPECT_EQ(vig::DayNumber({2008, 2, 29}), 60);
    EXPECT_EQ(vig::DayNumber({2008, 3, 1}), 60); // the leap day and 1 March fall on one number
    // One less than the calendar's 365th day, because the leap day before it was not counted.
    EXPECT_EQ(vig::DayNumber({2008, 12, 30}), 364);
    EXPECT_EQ(vig::DayNumber({2009, 12, 31}), 365);
    // A month outside 1 to 12 adds no days for earlier months, so only the day, 5, remains.
    EXPECT_EQ(vig::DayNumber({2009, 13, 5}), 5);
}

// Means that the printer gave no RC code. It must stay distinct from 0, which asks for a check.
constexpr std::uint32_t kAbsent = vig::kFieldAbsent;

// Weekly is due from a difference of seven day numbers, with 365 added across a year end: 30
// December to 6 January is 6 + 365 - 364 = 7. A stored date later in the same year gives a
// negative difference and is not due, while one from a later year is due. Daily cannot rely on the
// day number alone, since 29 February and 1 March are both 60 and yet a check is due.
TEST(CheckSchedule, WeeklyDailyAlwaysAndThePrintersWord)
{
    struct Case {
        const char* what;
        int schedule;
        // Affects the result only when the printer decides; the weekly case with 0x01 is still not
        // due after four days.
        std::uint32_t rc;
        std::optional<CheckDate> last;
        CheckDate today;
        bool due;
    } cases[] = {
        // weekly
        {"never checked", vig::kScheduleWeekly, kAbsent, std::nullopt, {2008, 3, 5}, true},
        {"four days in one month", vig::kScheduleWeekly, kAbsent, CheckDate{2008, 3, 1}, {2008, 3, 5}, false},
        {"eight days in one month", vig::kScheduleWeekly, kAbsent, CheckDate{2008, 3, 1}, {2008, 3, 9}, true},
        {"seven days in one month", vig::kScheduleWeekly, kAbsent, CheckDate{2008, 3, 1}, {2008, 3, 8}, true},
        {"month end, five days", vig::kScheduleWeekly, kAbsent, CheckDate{2008, 1, 29}, {2008, 2, 3}, false},
        {"month end, eight days", vig::kScheduleWeekly, kAbsent, CheckDate{2008, 1, 29}, {2008, 2, 6}, true},
        {"year end, four days", vig::kScheduleWeekly, kAbsent, CheckDate{2008, 12, 30}, {2009, 1, 3}, false},
        {"year end, seven days", vig::kScheduleWeekly, kAbsent, CheckDate{2008, 12, 30}, {2009, 1, 6}, true},
        {"a year apart", vig::kScheduleWeekly, kAbsent, CheckDate{2008, 3, 1}, {2009, 3, 5}, true},
        // 29 February and 1 March share a day number: the leap day counts no day
        {"over the leap day, seven days count six",
         vig::kScheduleWeekly,
         kAbsent,
         CheckDate{2008, 2, 26},
         {2008, 3, 4},
         false},
        {"over the leap day, eight days count seven",
         vig::kScheduleWeekly,
         kAbsent,
         CheckDate{2008, 2, 26},
         {2008, 3, 5},
         true},
        {"from the leap day", vig::kScheduleWeekly, kAbsent, CheckDate{2008, 2, 29}, {2008, 3, 6}, false},
        {"to the leap day", vig::kScheduleWeekly, kAbsent, CheckDate{2008, 2, 22}, {2008, 2, 29}, true},
        {"stored after today, same year", vig::kScheduleWeekly, kAbsent, CheckDate{2008, 5, 1}, {2008, 3, 5}, false},
        {"stored in a later year", vig::kScheduleWeekly, kAbsent, CheckDate{2010, 3, 5}, {2009, 3, 5}, true},
        {"weekly ignores the RC code", vig::kScheduleWeekly, 0x01, CheckDate{2008, 3, 1}, {2008, 3, 5}, false},
        // daily
        {"daily, never checked", vig::kScheduleDaily, kAbsent, std::nullopt, {2008, 3, 5}, true},
        {"daily, same day", vig::kScheduleDaily, kAbsent, CheckDate{2008, 3, 5}, {2008, 3, 5}, false},
        {"daily, next day", vig::kScheduleDaily, kAbsent, CheckDate{2008, 3, 5}, {2008, 3, 6}, true},
        {"daily, month end", vig::kScheduleDaily, kAbsent, CheckDate{2008, 2, 29}, {2008, 3, 1}, true},
        {"daily, year end", vig::kScheduleDaily, kAbsent, CheckDate{2008, 12, 31}, {2009, 1, 1}, true},
        {"daily, an earlier day", vig::kScheduleDaily, kAbsent, CheckDate{2008, 3, 5}, {2008, 3, 4}, false},
        // always
        {"always", vig::kScheduleAlways, kAbsent, CheckDate{2008, 3, 5}, {2008, 3, 5}, true},
        // the printer decides by its RC code
        {"printer, no RC code", vig::kSchedulePrinterDecides, kAbsent, std::nullopt, {2008, 3, 5}, false},
        {"printer, RC 0: all", vig::kSchedulePrinterDecides, 0, std::nullopt, {2008, 3, 5}, true},
        {"printer, RC 0x04", vig::kSchedulePrinterDecides, 0x04, std::nullopt, {2008, 3, 5}, true},
        {"printer, RC 0x40: no position", vig::kSchedulePrinterDecides, 0x40, std::nullopt, {2008, 3, 5}, false},
        {"unknown schedule, RC 0x41", 7, 0x41, std::nullopt, {2008, 3, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Today is passed in, so the result does not depend on the clock of the machine running
        // the test.
        EXPECT_EQ(vig::IsCheckDue(c.schedule, c.rc, c.last, c.today), c.due);
    }
}

// A code with only 0x40 or 0x80 set asks for nothing, but one low bit beside them, as in 0x41, is
// enough to ask. Zero has no bit set and still asks, so a plain test of the low bits would get it
// wrong.
TEST(CheckSchedule, WhichRcCodesAskForNoCheck)
{
    EXPECT_TRUE(vig::RcAsksNoCheck(kAbsent));
    EXPECT_TRUE(vig::RcAsksNoCheck(0x40));
    EXPECT_TRUE(vig::RcAsksNoCheck(0xC0));
    EXPECT_FALSE(vig::RcAsksNoCheck(0));
    EXPECT_FALSE(vig::RcAsksNoCheck(0x01));
    EXPECT_FALSE(vig::RcAsksNoCheck(0x41));
}

} // namespace
