// The byte-only rules of the cartridge checks and ink queries: the logo verdicts, which positions
// a check reads, the chip table's values, the family's ink positions and colours, and what the ink
// queries report for one position.
#include "cartridge/portable/ChipCheckPlan.h"
#include "cartridge/portable/ChipTable.h"
#include "cartridge/portable/InkPosition.h"
#include "cartridge/portable/InkSlots.h"
#include "cartridge/portable/LogoCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using vig::LogoFlags;

class RecordingSink : public vig::TraceSink {
public:
    // The view is copied, so a line outlives the call that wrote it. Each 16-bit unit is narrowed
    // to a char, which keeps the text intact as long as the trace is ASCII.
    void Write(std::u16string_view line) override { lines.emplace_back(line.begin(), line.end()); }
    std::vector<std::string> lines;
};

// The two low bytes of the result are ORed, then cut to the mask and to the six positions. For
// 0x0102 that is 0x01 | 0x02 = 0x03, which flags positions 0 and 1; with mask 0x01 just position 0
// is left.
TEST(LogoCheck, PrinterResultCombinesBothBytesUnderTheMask)
{
    struct Case {
        std::uint32_t result;
        std::uint32_t mask;
        std::uint32_t combined;
        LogoFlags flags;
    } cases[] = {
        {0x0102, 0x3F, 0x03, {1, 1, 0, 0, 0, 0}}, // high byte names position 0, low byte position 1
        {0x0000, 0x3F, 0x00, {0, 0, 0, 0, 0, 0}},     {0x2000, 0x3F, 0x20, {0, 0, 0, 0, 0, 1}},
        {0x0102, 0x01, 0x01, {1, 0, 0, 0, 0, 0}}, // the mask keeps position 0 only
        {0x00C0, 0xFF, 0x00, {0, 0, 0, 0, 0, 0}}, // bits above position 5 count nowhere
        {0xFFFFFFFF, 0x3F, 0x3F, {1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // The nines are no valid verdict, so a flag the function failed to write would show up,
        // even where 0 is expected.
        LogoFlags flags{9, 9, 9, 9, 9, 9};
        EXPECT_EQ(vig::CheckLOGOflagErr(c.result, c.mask, flags), c.combined);
        EXPECT_EQ(flags, c.flags);
    }
    RecordingSink sink;
    LogoFlags flags{};
    vig::CheckLOGOflagErr(0x0102, 0x3F, flags, &sink);
    // One summary line and then one line for each of the six positions, so position n is at index
    // n + 1. The result 0x0102 marks bits 0 and 1, which is why bit 2 reads Ok.
    ASSERT_EQ(sink.lines.size(), 7u);
    EXPECT_EQ(sink.lines[0], "Logo check Result & RC flag = 0x3\n");
    EXPECT_EQ(sink.lines[1], "*** Bit 0   ink : Error ***\n");
    EXPECT_EQ(sink.lines[3], "*** Bit 2   ink : Ok    ***\n");
}

TEST(LogoCheck, AcceptedLogosAreComparedWholeWithCase)
{
    for (const char* logo : {"NORVA", "NORVA CORP"}) EXPECT_TRUE(vig::IsAcceptedLogo(logo)) << logo;
    for (const char* logo : {"norva", "NORVA ", "NORV", "NORVA CORP.", "", "NORVACORP"})
        EXPECT_FALSE(vig::IsAcceptedLogo(logo)) << logo;
    // The explicit length of 6 keeps the closing NUL in the view. A comparison that stopped at the
    // NUL, as C string functions do, would accept this logo.
    EXPECT_FALSE(vig::IsAcceptedLogo(std::string_view("NORVA\0", 6)));
}

// Fills the positions from 0 in list order and leaves the rest as reset. The index is not checked,
// so the list must not be longer than the table.
vig::ChipEntries Entries(std::initializer_list<std::pair<int, const char*>> chips)
{
    vig::ChipEntries entries{};
    for (vig::ChipEntry& entry : entries) vig::ResetChipEntry(entry);
    std::size_t i = 0;
    for (const auto& [version, logo] : chips) {
        entries[i].byFormatVersion = static_cast<std::uint8_t>(version);
        entries[i].logo = logo;
        ++i;
    }
    return entries;
}

TEST(LogoCheck, ChipLogosAreJudgedWhereParsedAndChecked)
{
    // Positions 1, 4 and 5 hold logos that must be flagged. Position 2 has a foreign logo too, but
    // format version 0 exempts it; positions 0 and 3 hold the two accepted logos.
    const vig::ChipEntries entries =
        Entries({{1, "NORVA"}, {1, "OTHER"}, {0, "OTHER"}, {2, "NORVA CORP"}, {1, "X"}, {1, "Y"}});
    struct Case {
        const char* what;
        // In this array 1 is a chip that was read and parsed, 0 one that was not read and -1 one
        // that failed. Only those marked 1 are judged and counted.
        std::array<int, vig::kInkPositions> parsed;
        std::uint32_t mask;
        int checked;
        LogoFlags flags;
    } cases[] = {
        {"all read, mask 0 means all", {1, 1, 1, 1, 1, 1}, 0, 6, {0, 1, 0, 0, 1, 1}},
        {"version 0 is never flagged", {0, 0, 1, 0, 0, 0}, 0, 1, {0, 0, 0, 0, 0, 0}},
        {"unread and failed positions keep 0", {1, -1, 1, 1, 0, -1}, 0x3F, 3, {0, 0, 0, 0, 0, 0}},
        {"the mask chooses", {1, 1, 1, 1, 1, 1}, 0x12, 2, {0, 1, 0, 0, 1, 0}},
        {"bits outside 0 to 5 count nowhere", {1, 1, 1, 1, 1, 1}, 0x40, 0, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogoFlags flags{9, 9, 9, 9, 9, 9};
        EXPECT_EQ(vig::CheckLOGOstringErr(c.parsed, entries, c.mask, flags), c.checked);
        EXPECT_EQ(flags, c.flags);
    }
}

// An RC code of 0 widens the check to all six positions, and that test comes before the cut to six
// bits. So 0x40 is not taken for 0 and ends as an empty mask, while 0x41 leaves 0x01. An absent
// code gives no mask at all, which callers must tell apart from the empty one.
TEST(ChipCheckPlan, StatusCheckMaskFollowsModeAndRcCode)
{
    EXPECT_EQ(vig::StatusCheckMask(vig::kCheckAllPositions, 0x01), 0x3Fu);
    EXPECT_EQ(vig::StatusCheckMask(vig::kCheckAllPositions, vig::kFieldAbsent), 0x3Fu);
    EXPECT_EQ(vig::StatusCheckMask(vig::kCheckRcPositions, 0), 0x3Fu);
    EXPECT_EQ(vig::StatusCheckMask(vig::kCheckRcPositions, 0x41), 0x01u);
    EXPECT_EQ(vig::StatusCheckMask(vig::kCheckRcPositions, 0x40), 0x00u);
    EXPECT_EQ(vig::StatusCheckMask(vig::kCheckRcPositions, vig::kFieldAbsent), std::nullopt);
}

// The two masks say "all" differently: checkMask uses 0, as CheckLOGOstringErr expects, while
// pendingMask lists the positions as 0x3F. Unlike StatusCheckMask, the plan keeps bit 6 of 0x41 in
// both masks, and LowestPendingPosition then ignores it. A missing code is an error unless the
// caller allows it, and then it means all positions.
TEST(ChipCheckPlan, ChipReadsFollowModeRcCodeAndWhetherItMayBeMissing)
{
    struct Case {
        int mode;
        std::uint32_t rc;
        bool allowMissing;
        bool ok;
        std::uint32_t checkMask;
        std::uint32_t pendingMask;
    } cases[] = {
        {vig::kCheckAllPositions, 0x05, false, true, 0, 0x3F},
        {vig::kCheckRcPositions, 0x05, false, true, 0x05, 0x05},
        {vig::kCheckRcPositions, 0, false, true, 0, 0x3F},
        {vig::kCheckRcPositions, 0x41, false, true, 0x41, 0x41},
        {vig::kCheckRcPositions, vig::kFieldAbsent, false, false, 0, 0},
        {vig::kCheckRcPositions, vig::kFieldAbsent, true, true, 0, 0x3F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.rc << " " << c.allowMissing);
        const vig::ChipReadPlan plan = vig::PlanChipReads(c.mode, c.rc, c.allowMissing);
        EXPECT_EQ(plan.ok, c.ok);
        // A refused plan promises nothing about its masks, so they are not compared.
        if (!plan.ok) continue;
        EXPECT_EQ(plan.checkMask, c.checkMask);
        EXPECT_EQ(plan.pendingMask, c.pendingMask);
    }
    EXPECT_EQ(vig::LowestPendingPosition(0x3F), 0);
    // 0x28 has bits 3 and 5 set, and the lower one is taken first. The value -1 means that no
    // readable position is pending, even if a higher bit is still set.
    EXPECT_EQ(vig::LowestPendingPosition(0x28), 3);
    EXPECT_EQ(vig::LowestPendingPosition(0x40), -1) << "only positions 0 to 5 are read";
    EXPECT_EQ(vig::LowestPendingPosition(0), -1);
}

// "291,0,Black" and the like as the data file writes them: each character a hex pair.
std::u16string HexText(std::string_view text)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::u16string hex;
    for (const char c : text) {
        // A plain char may be signed, and a byte above 0x7F would then give a negative index into
        // the digits. As an example, "1," becomes "312C".
        const auto byte = static_cast<unsigned char>(c);
        hex += static_cast<char16_t>(kDigits[byte >> 4]);
        hex += static_cast<char16_t>(kDigits[byte & 0xF]);
    }
    return hex;
}

// The decoded text is split at its first two commas, and all that follows is the name, so a name
// can hold commas or be empty. Blanks around a code are dropped. A code must be a decimal number
// that fits 16 bits: 65536 is refused, not wrapped to 0.
TEST(ChipTable, ValuesDecodeToTwoCodesAndAName)
{
    struct Case {
        const char* what;
        std::u16string value;
        std::optional<vig::ChipTableEntry> expected;
    } cases[] = {
        {"plain", HexText("291,0,Black"), vig::ChipTableEntry{291, 0, u"Black"}},
        {"@ is the resource text, in the name only", HexText("1, 3 ,@ Cyan, big"),
         vig::ChipTableEntry{1, 3, u"X,Y Cyan, big"}},
        {"lower-case hex and blanks around", u"  " + HexText("5,6,") + u" ", vig::ChipTableEntry{5, 6, u""}},
        {"the largest code", HexText("65535,65535,M"), vig::ChipTableEntry{65535, 65535, u"M"}},
        {"a code above 16 bits", HexText("65536,0,M"), std::nullopt},
        {"one code only", HexText("12,Black"), std::nullopt},
        {"a code that is no number", HexText("1a,0,Black"), std::nullopt},
        {"@ in a code", HexText("@,0,Black"), std::nullopt},
        {"an empty code", HexText(",0,Black"), std::nullopt},
        {"an odd number of digits", HexText("1,2,B") + u"4", std::nullopt},
        {"no hex", u"1,2,Black", std::nullopt},
        {"empty", u"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second argument is the text that replaces "@" in the name. Its own comma shows that
        // the inserted text is not split again: the name comes out as "X,Y Cyan, big".
        const std::optional<vig::ChipTableEntry> entry = vig::DecodeChipTableValue(c.value, u"X,Y");
        // Stops the test on a mismatch, since the lines below read both optionals and an empty one
        // must not be dereferenced.
        ASSERT_EQ(entry.has_value(), c.expected.has_value());
        if (!entry) continue;
        EXPECT_EQ(entry->chipCode1, c.expected->chipCode1);
        EXPECT_EQ(entry->chipCode2, c.expected->chipCode2);
        EXPECT_EQ(entry->name, c.expected->name);
    }
    // HexText writes capital digits, so they are lowered here to test the other case. The comma's
    // 2C becomes 2c and the K's 4B becomes 4b; the digits 0 to 9 stay as they are.
    std::u16string lower = HexText("7,8,K");
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'F') c = static_cast<char16_t>(c - u'A' + u'a');
    ASSERT_TRUE(vig::DecodeChipTableValue(lower, u"").has_value());
    EXPECT_EQ(vig::DecodeChipTableValue(lower, u"")->name, u"K");
}

// The number is padded to two digits but not cut to them, so 123 keeps all three and cannot
// collide with key 23.
TEST(ChipTable, KeysAreNumberedWithTwoDigitsAtLeast)
{
    EXPECT_EQ(vig::ChipTableKey(vig::ChipSeries::Black, 0), u"BLACK00");
    EXPECT_EQ(vig::ChipTableKey(vig::ChipSeries::Color, 7), u"COLOR07");
    EXPECT_EQ(vig::ChipTableKey(vig::ChipSeries::Black, 42), u"BLACK42");
    EXPECT_EQ(vig::ChipTableKey(vig::ChipSeries::Color, 123), u"COLOR123");
}

// Slots do not follow code order: code 0x06 is at slot 2 and code 0x04 at slot 3. The notify code
// is the number of the mask's bit plus one, so 0x10, bit 4, gives 5. In these six rows keyIndex is
// the code minus one.
TEST(InkSlots, SlotTableTiesPositionsToCodesColoursNamesAndNotifyCodes)
{
    struct Row {
        unsigned code;
        std::uint32_t mask;
        int notify;
        int slot;
        int keyIndex;
    } rows[] = {
        {0x01, 0x1, 1, 0, 0}, {0x03, 0x2, 2, 1, 2},  {0x06, 0x10, 5, 2, 5},
        {0x04, 0x4, 3, 3, 3}, {0x07, 0x20, 6, 4, 6}, {0x05, 0x8, 4, 5, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(vig::ColourMaskOfCode(r.code), r.mask);
        EXPECT_EQ(vig::NotifyCodeOfCode(r.code), r.notify);
        EXPECT_EQ(vig::SlotColourMask(r.slot), r.mask);
        const vig::InkSlotRow* named = vig::NameRowOf(r.slot, r.code);
        // The row is read on the next line, so a null result has to end the test here.
        ASSERT_NE(named, nullptr);
        EXPECT_EQ(named->keyIndex, r.keyIndex);
        EXPECT_EQ(vig::SlotRows(r.slot).size(), 1u);
    }
    // 0x101 guards against cutting the code to a byte, which would turn it into the valid code
    // 0x01. Unknown codes give 0 for both the mask and the notify code.
    for (unsigned code : {0x00u, 0x02u, 0x08u, 0xFFu, 0x101u}) {
        EXPECT_EQ(vig::ColourMaskOfCode(code), 0u) << code;
        EXPECT_EQ(vig::NotifyCodeOfCode(code), 0) << code;
    }
    // A code at another position than its own has a colour but no name.
    EXPECT_EQ(vig::ColourMaskOfCode(0x04), 0x4u);
    // Code 0x04 belongs to slot 3, so slot 2 has no name row for it. The name lookup needs slot
    // and code to agree, while the colour lookup goes by the code alone.
    EXPECT_EQ(vig::NameRowOf(2, 0x04), nullptr);
    EXPECT_EQ(vig::SlotColourMask(6), 0u);
}

// An id is 34100 plus the table index, which mostly equals the bit number: 0x5 has bits 0 and 2
// and gives 34100 and 34102. The exceptions are index 13, which owns bit 31, and index 14, which
// owns bit 13. The list follows the index, so 34113 precedes 34114.
TEST(InkSlots, ColourNamesFollowTheTableOrderOnce)
{
    EXPECT_EQ(vig::ColourNameIds(0x5), (std::vector<unsigned>{34100, 34102}));
    EXPECT_EQ(vig::ColourNameIds(0x1000), (std::vector<unsigned>{34112}));
    // Index 13's bit comes before index 14's although it is the higher bit.
    EXPECT_EQ(vig::ColourNameIds(0x80002001), (std::vector<unsigned>{34100, 34113, 34114}));
    EXPECT_TRUE(vig::ColourNameIds(0).empty());
    EXPECT_TRUE(vig::ColourNameIds(0x4000).empty()) << "a bit of no colour";
    // An index past the table and an index without a colour both give 0, so ORing the result into
    // a mask adds nothing.
    EXPECT_EQ(vig::ColourBit(99), 0u);
    EXPECT_EQ(vig::ColourBit(13), 0x80000000u);
    EXPECT_EQ(vig::ColourBit(15), 0u);
}

// Builds a status with one ink entry per level. The codes run from 0x10 upwards, so a report that
// took its code from the wrong position would be noticed.
vig::StatusBuff Buffer(std::vector<std::uint8_t> levels, std::vector<std::uint8_t> warnings = {})
{
    vig::StatusBuff buff;
    // This must come before the fields are set, because the buffer is declared without values and
    // the tests rely on the defaults of the fields left alone, such as byInkExtra.
    vig::InitStatusBuff(buff);
    buff.byInkCount = static_cast<std::uint8_t>(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        buff.byInkLevel[i] = levels[i];
        buff.wInkCode[i] = static_cast<std::uint16_t>(0x10 + i);
    }
    buff.byWarningCount = static_cast<std::uint8_t>(warnings.size());
    for (std::size_t i = 0; i < warnings.size(); ++i) buff.byWarningCode[i] = warnings[i];
    return buff;
}

// Levels 0xFD to 0xFF are markers, not amounts: remain then holds a letter in place of a
// percentage. Level 0 stays 0 but has a condition of its own, so callers should look at condition
// before they use remain as a number.
TEST(InkPosition, LevelsBecomeRemainingInkAndCondition)
{
    const vig::StatusBuff buff = Buffer({55, 0xFE, 0xFF, 0, 0xFD, 100});
    struct Case {
        std::size_t position;
        std::uint8_t remain;
        std::uint8_t condition;
    } cases[] = {
        {0, 55, vig::kInkNormal}, {1, 'r', vig::kInkReplace},      {2, 'n', vig::kInkNotAvailable},
        {3, 0, vig::kInkEmpty},   {4, 'i', vig::kInkUnrecognised}, {5, 100, vig::kInkNormal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // Status number 1 is not one of those that bring in the warnings, so the condition here
        // comes from the level alone.
        const vig::InkPositionReport report = vig::ReportInkPosition(buff, 1, c.position);
        EXPECT_EQ(report.remain, c.remain);
        EXPECT_EQ(report.condition, c.condition);
        EXPECT_EQ(report.capacity, 0xFF) << "no capacity byte reported";
        EXPECT_EQ(report.reportedCode, 0x10 + c.position);
    }
}

TEST(InkPosition, EndWarningsCountOnlyUnderTheirStatusNumbers)
{
    // Position 1 warned low (0x11), position 3 warned at its end (0x33), position 4 not at all.
    const vig::StatusBuff buff = Buffer({10, 10, 10, 10, 10, 10}, {0x11, 0x33, 0x20});
    // All levels are an ordinary 10, so just the warning list and the status number can change the
    // condition. Low and end warnings both give kInkEndWarned.
    for (int statusNo : {12, 13, 20, 51}) {
        SCOPED_TRACE(statusNo);
        EXPECT_EQ(vig::ReportInkPosition(buff, statusNo, 1).condition, vig::kInkEndWarned);
        EXPECT_EQ(vig::ReportInkPosition(buff, statusNo, 3).condition, vig::kInkEndWarned);
        EXPECT_EQ(vig::ReportInkPosition(buff, statusNo, 4).condition, vig::kInkNormal);
    }
    // The same warnings are ignored under other numbers, including the direct neighbours 11, 21
    // and 50, so the accepted numbers are not a range.
    for (int statusNo : {1, 2, 11, 21, 50})
        EXPECT_EQ(vig::ReportInkPosition(buff, statusNo, 1).condition, vig::kInkNormal);
    // A level with a meaning of its own keeps it, warned or not.
    vig::StatusBuff empty = Buffer({0, 0xFE}, {0x10, 0x11});
    // Status 20 does bring in the warnings, yet the levels 0 and 0xFE decide first.
    EXPECT_EQ(vig::ReportInkPosition(empty, 20, 0).condition, vig::kInkEmpty);
    EXPECT_EQ(vig::ReportInkPosition(empty, 20, 1).condition, vig::kInkReplace);
}

TEST(InkPosition, CapacityIsTheEntrysFourthByte)
{
    vig::StatusBuff buff = Buffer({50, 50});
    // Just position 1 gets a capacity. Position 0 keeps the 0xFF from InitStatusBuff, which means
    // that none was reported.
    buff.byInkExtra[1] = 17;
    EXPECT_EQ(vig::ReportInkPosition(buff, 1, 0).capacity, 0xFF);
    EXPECT_EQ(vig::ReportInkPosition(buff, 1, 1).capacity, 17);
}

// The first argument tells whether a logo result is available. If it is false the flag in the
// second is ignored, so a 0 there is not taken for genuine.
TEST(InkPosition, GenuineVerdictNeedsAUsableLogoResult)
{
    EXPECT_EQ(vig::GenuineVerdict(false, 0), vig::kGenuineUnknown);
    EXPECT_EQ(vig::GenuineVerdict(false, 1), vig::kGenuineUnknown);
    EXPECT_EQ(vig::GenuineVerdict(true, 0), vig::kGenuine);
    EXPECT_EQ(vig::GenuineVerdict(true, 1), vig::kNotGenuine);
}

} // namespace
