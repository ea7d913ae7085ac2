/*
 * Checks that each preset puts a printer status into the condition whose number it claims.
 * StatusNumber works the number out separately from the presets: it picks one warning, folds the
 * ink levels into a bit mask and returns the number of the first table row that fits. The
 * parameterised tests run this for each entry of Presets(), and also compare the preset command
 * with a direct ApplyPreset. The plain tests cover lookup by name, coverage of the table and
 * presets applied one after another.
 */
#include "control/ControlRunner.h"
#include "control/Presets.h"

#include <gtest/gtest.h>

#include <set>

namespace vigsim::printer {
namespace {

// The monitor's status table, copied by hand from its documentation, to check the status number
// that each preset claims. Any = matches everything; Absent = the field is missing; NoWarnings =
// the reply lists no warning.
constexpr int Any = -2;
// The markers are negative so that they cannot equal a status byte, which lies in 0 to 255.
constexpr int Absent = -3;
constexpr int NoWarnings = -4;

// A row fits only if all its conditions hold. An inkMask of 0 means the inks are not looked at;
// otherwise one bit in common with InkBits is enough.
struct StatusRow {
    int state;
    int error;
    int warning;
    std::uint32_t inkMask;
    int number;
};

// Order matters, because the first fitting row wins. State 0 with error 5 and only the first ink
// empty gives ink bits 0x1: the 0x44444444 and 0x22222222 rows fail, and 0x11111111 gives 2. Were
// the {0, Any, Any} row moved above these, the answer would be 9.
constexpr StatusRow kStatusTable[] = {
    {0, Absent, NoWarnings, 0, 21}, {0, 0, Any, 0, 14},  {0, 1, Any, 0, 18},  {0, 2, Any, 0, 34},
    {0, 4, Any, 0, 6},              {0, 5, Any, 0x44444444, 25}, {0, 5, Any, 0x22222222, 60},
    {0, 5, Any, 0x11111111, 2},     {0, 5, Any, 0x88888888, 61}, {0, 6, Any, 0, 5}, {0, 16, Any, 0, 31},
    {0, 18, Any, 0, 30},            {0, 26, Any, 0, 43}, {0, 41, Any, 0, 67}, {0, 42, Any, 0, 62},
    {0, 55, Any, 0, 68},            {0, Any, Any, 0, 9}, {8, Any, Any, 0, 19}, {10, Any, Any, 0, 58},
    {Any, Any, 0x10, 0, 20},        {Any, Any, 0x11, 0, 20}, {Any, Any, 0x12, 0, 20}, {Any, Any, 0x13, 0, 20},
    {Any, Any, 0x14, 0, 20},        {Any, Any, 0x15, 0, 20}, {Any, Any, 0x20, 0, 32}, {2, Any, Any, 0, 11},
    {3, Any, Any, 0, 11},           {4, Any, Any, 0, 1},  {7, Any, Any, 0, 10}, {Any, Any, Any, 0, 21},
};

constexpr std::size_t kInkColours = 4;  // the reference model's ink count

// Each ink gets one hex digit, the first ink the lowest: 1 for empty, 2 for replace or wrong, 4
// for not available, 8 for unrecognised. An empty third ink alone gives 0x100.
std::uint32_t InkBits(const StatusFields& status)
{
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < status.inks.size() && i < kInkColours; ++i) {
        const std::uint8_t level = status.inks[i].level;
        if (level == 0) bits |= 1u << (4 * i);
        if (level == kLevelReplace || level == kLevelWrong) bits |= 2u << (4 * i);
        if (level == kLevelNotAvailable) bits |= 4u << (4 * i);
        if (level == kLevelUnrecognised) bits |= 8u << (4 * i);
    }
    return bits;
}

// The table compares a single warning, so one is chosen by its high four bits, in the order 2, 4,
// 3, 1; within a group the earliest in the list wins. {0x11, 0x30} gives 0x30. If no warning is in
// these groups, the first one stands.
int ChosenWarning(const std::vector<std::uint8_t>& warnings)
{
    for (const int high : {2, 4, 3, 1})
        for (const std::uint8_t w : warnings)
            if (w >> 4 == high) return w;
    return warnings.empty() ? NoWarnings : warnings.front();
}

// A column with a number needs the field to be present, so an empty value fits only Any and
// Absent.
bool Matches(int column, const std::optional<std::uint8_t>& value)
{
    if (column == Any) return true;
    if (column == Absent) return !value;
    return value && *value == column;
}

int StatusNumber(const StatusFields& status)
{
    const int warning = ChosenWarning(status.warnings);
    for (const StatusRow& row : kStatusTable) {
        const bool warningMatches = row.warning == Any || (row.warning == NoWarnings ? status.warnings.empty()
                                                                                      : warning == row.warning);
        const bool inkMatches = row.inkMask == 0 || (row.inkMask & InkBits(status)) != 0;
        if (Matches(row.state, status.printerState) && Matches(row.error, status.errorCode) && warningMatches &&
            inkMatches)
            return row.number;
    }
    // The last table row fits any status, so this is reached only if that row goes.
    return 0;
}

class PresetTest : public testing::TestWithParam<Preset> {};

TEST_P(PresetTest, GivesTheStatusNumberItClaims)
{
    StatusFields status = IdleStatus();
    ApplyPreset(GetParam(), status, 0);
    EXPECT_EQ(StatusNumber(status), GetParam().statusNumber) << GetParam().name;
}

TEST_P(PresetTest, OnAnyInkOfTheReferenceModel)
{
    // The masks in the table repeat their bit in every hex digit, so the number must stay the same
    // whichever ink is hit.
    for (std::size_t ink = 0; ink < kInkColours; ++ink) {
        StatusFields status = IdleStatus();
        ApplyPreset(GetParam(), status, ink);
        EXPECT_EQ(StatusNumber(status), GetParam().statusNumber) << GetParam().name << " on ink " << ink;
    }
}

TEST_P(PresetTest, ReachableThroughTheControlLanguage)
{
    PrinterSet set;
    set.printers.push_back(MakePrinter("local", 0, false));
    ControlContext context;
    // expected below starts from a fresh IdleStatus, so nothing these two commands set may survive
    // the preset command.
    ASSERT_TRUE(RunCommand(set, context, "set cancel on").ok);
    ASSERT_TRUE(RunCommand(set, context, "warn add 0x30").ok);
    // The command names the ink as YE while ApplyPreset below takes index 3; for a perInk preset
    // both must mean the same ink.
    const std::string ink = GetParam().perInk ? " YE" : "";
    ASSERT_TRUE(RunCommand(set, context, std::string("preset ") + GetParam().name + ink).ok);
    StatusFields expected = IdleStatus();
    ApplyPreset(GetParam(), expected, 3);
    EXPECT_EQ(set.printers[0].status, expected);
}

// GoogleTest wants unique test name suffixes made of letters, digits and underscores, which binds
// the preset names too.
INSTANTIATE_TEST_SUITE_P(All, PresetTest, testing::ValuesIn(Presets().begin(), Presets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Presets, NamesAreUniqueAndFound)
{
    std::set<std::string> names;
    for (const Preset& preset : Presets()) {
        EXPECT_TRUE(names.insert(preset.name).second) << preset.name;
        // Comparing addresses shows that FindPreset returns the entry in the list itself and not a
        // copy.
        EXPECT_EQ(FindPreset(preset.name), &preset);
    }
    EXPECT_EQ(FindPreset("PaperJam"), FindPreset("paperjam"));
    EXPECT_EQ(FindPreset("nothing"), nullptr);
}

TEST(Presets, EveryRowOfTheStatusTableIsReachable)
{
    std::set<int> reached;
    // This collects only what the presets claim; the parameterised tests above prove the claims.
    for (const Preset& preset : Presets()) reached.insert(preset.statusNumber);
    for (const StatusRow& row : kStatusTable) EXPECT_TRUE(reached.count(row.number)) << "status " << row.number;
}

TEST(Presets, InkPresetsTouchOnlyTheChosenInk)
{
    StatusFields status = IdleStatus();
    ApplyPreset(*FindPreset("inkend"), status, 2);
    EXPECT_EQ(status.inks[2].level, 0);
    EXPECT_EQ(status.inks[0].level, 100);
    // This works on the status the first preset left behind, so ink 2 must still be empty
    // afterwards.
    ApplyPreset(*FindPreset("inklow"), status, 1);
    EXPECT_EQ(status.warnings, std::vector<std::uint8_t>{0x11});
    EXPECT_EQ(status.inks[2].level, 0) << "presets without an ink condition leave levels alone";
}

} // namespace
} // namespace vigsim::printer
