// The ink monitor's byte-only rules: the record kept per ink position, what a status does to it
// (another cartridge, a rising level), the notices a status asks for and their order, whether a
// notice may start, its instance name and parameter text; and what the cartridge information
// dialog shows per position (icons, dates, verdicts).
#include "cartridge/portable/InkMonitorRules.h"
#include "cartridge/portable/InkInfoRows.h"
#include "portable/ids/IconIds.h"
#include "portable/ids/StringIds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vig {

// For the expectations' messages.
bool operator==(const InkRecord& a, const InkRecord& b)
{
    return a.color == b.color && a.inkRemain == b.inkRemain && a.popup == b.popup && a.isPopup == b.isPopup;
}

std::ostream& operator<<(std::ostream& out, const InkRecord& r)
{
    return out << "{" << std::string(r.color.begin(), r.color.end()) << ", remain " << r.inkRemain << ", popup "
               << r.popup << ", isPopup " << r.isPopup << "}";
}

} // namespace vig

namespace {

using vig::InkNotice;
using vig::InkRecord;
using vig::StatusBuff;

struct Ink {
    std::uint16_t cartridge;
    std::uint8_t level;
};

StatusBuff Status(const std::vector<Ink>& inks, std::uint8_t error = 0, const std::vector<std::uint8_t>& warnings = {})
{
    StatusBuff buff;
    vig::InitStatusBuff(buff);
    buff.byErrorCode = error;
    buff.byInkCount = static_cast<std::uint8_t>(inks.size());
    buff.byInkCodeCount = static_cast<std::uint8_t>(inks.size());
    for (std::size_t i = 0; i < inks.size(); ++i) {
        buff.wInkCode[i] = inks[i].cartridge;
        buff.byInkLevel[i] = inks[i].level;
    }
    buff.byWarningCount = static_cast<std::uint8_t>(warnings.size());
    for (std::size_t i = 0; i < warnings.size(); ++i) buff.byWarningCode[i] = warnings[i];
    return buff;
}

std::string Describe(const std::vector<InkNotice>& notices)
{
    std::string text;
    for (const InkNotice& notice : notices)
        text += (text.empty() ? "" : " ") + std::string(notice.kind.begin(), notice.kind.end()) +
                std::to_string(notice.position);
    return text;
}

TEST(InkMonitorRules, TheColourTableKnowsSixCartridgeCodes)
{
    const struct {
        std::uint16_t code;
        const char16_t* text;
    } cases[] = {
        {1, u"BK"},   {3, u"C"},    {4, u"M"},    {5, u"Y"},         {6, u"LC"},        {7, u"LM"},
        {0, nullptr}, {2, nullptr}, {8, nullptr}, {0x0101, nullptr}, {0xFFFF, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const char16_t* text = vig::InkMonitorColor(c.code);
        if (!c.text)
            EXPECT_EQ(text, nullptr);
        else
            EXPECT_EQ(std::u16string(text ? text : u"?"), c.text);
    }
}

TEST(InkMonitorRules, ARecordFollowsTheCartridgeAndItsLevel)
{
    const struct Case {
        const char* what;
        InkRecord stored;
        const char16_t* color;
        std::uint8_t level;
        InkRecord after;
    } cases[] = {
        {"first pass: no colour stored yet", {}, u"BK", 60, {u"BK", 60, 0, 0}},
        {"same cartridge, falling", {u"BK", 60, 1, 0}, u"BK", 40, {u"BK", 40, 1, 0}},
        {"same cartridge, same level", {u"BK", 40, 2, 0}, u"BK", 40, {u"BK", 40, 2, 0}},
        {"rising from 5 to 80: notices may come again", {u"BK", 5, 1, 0}, u"BK", 80, {u"BK", 80, 0, 0}},
        {"BK replaced by C: all back, then the level", {u"BK", 10, 2, 1}, u"C", 70, {u"C", 70, 0, 0}},
        {"another colour, level not readable: fresh", {u"BK", 10, 2, 1}, u"C", 0xFF, {u"C", 100, 0, 0}},
        {"0xFE is no level", {u"Y", 30, 1, 1}, u"Y", 0xFE, {u"Y", 30, 1, 1}},
        {"0xFD is no level", {u"Y", 30, 1, 1}, u"Y", 0xFD, {u"Y", 30, 1, 1}},
        {"IsPopup stays for the same cartridge", {u"M", 20, 0, 1}, u"M", 90, {u"M", 90, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vig::Applied(c.stored, vig::UpdateInkRecord(c.stored, c.color, c.level)), c.after);
    }
}

TEST(InkMonitorRules, AnotherCartridgeWritesItsFreshRecordBeforeTheLevel)
{
    const vig::InkRecordWrites writes = vig::UpdateInkRecord({u"BK", 10, 2, 1}, u"C", 40);
    std::vector<std::string> order;
    for (const vig::InkRecordWrite& w : writes) {
        const char* names[] = {"Popup", "InkRemain", "IsPopup", "Color"};
        order.push_back(
            std::string(names[static_cast<int>(w.value)]) + "=" +
            (w.value == vig::InkValue::Color ? std::string(w.text.begin(), w.text.end()) : std::to_string(w.number)));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Popup=0", "InkRemain=100", "IsPopup=0", "Color=C", "InkRemain=40"}));
}

TEST(InkMonitorRules, NoticesComeInkEndFirstInPositionOrderThenLowInReplyOrder)
{
    const struct Case {
        const char* what;
        StatusBuff status;
        std::size_t positions;
        std::string notices;
    } cases[] = {
        {"nothing low", Status({{1, 50}, {3, 50}}), 2, ""},
        {"black low", Status({{1, 8}, {3, 50}}, 0, {0x10}), 2, "L0"},
        {"low warnings in reply order", Status({{1, 8}, {3, 9}, {4, 9}}, 0, {0x12, 0x10}), 3, "L2 L0"},
        {"error 5, two positions empty: lower first", Status({{1, 0}, {3, 40}, {4, 0}}, 5), 3, "E0 E2"},
        {"level 0 without error 5: no ink-end notice", Status({{1, 0}, {3, 40}}), 2, ""},
        {"ink end, then a low warning", Status({{1, 40}, {3, 0}}, 5, {0x10}), 2, "E1 L0"},
        {"a warning past the model's inks", Status({{1, 8}, {3, 9}}, 0, {0x12, 0x11}), 2, "L1"},
        {"other warnings are no ink warnings", Status({{1, 8}}, 0, {0x0F, 0x20, 0x01}), 1, ""},
        {"the tenth position, and none after it", Status({{1, 50}}, 0, {0x19, 0x1A}), 10, "L9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Describe(vig::PlanInkNotices(c.status, c.positions)), c.notices);
    }
}

TEST(InkMonitorRules, APassStopsAtACartridgeOutsideTheColourTable)
{
    const std::vector<InkRecord> stored(4);
    const StatusBuff status = Status({{1, 5}, {3, 50}, {0x42, 30}, {5, 0}}, 5, {0x10});
    const vig::InkMonitorPlan plan = vig::PlanInkMonitorPass(status, 4, stored);
    EXPECT_FALSE(plan.complete);
    ASSERT_EQ(plan.writes.size(), 2u); // the positions before it are updated
    EXPECT_EQ(vig::Applied(stored[0], plan.writes[0]), (InkRecord{u"BK", 5, 0, 0}));
    EXPECT_EQ(vig::Applied(stored[1], plan.writes[1]), (InkRecord{u"C", 50, 0, 0}));
    EXPECT_TRUE(plan.notices.empty());

    const vig::InkMonitorPlan whole = vig::PlanInkMonitorPass(Status({{1, 0}, {3, 50}}, 5, {0x11}), 2, stored);
    EXPECT_TRUE(whole.complete);
    EXPECT_EQ(whole.writes.size(), 2u);
    EXPECT_EQ(Describe(whole.notices), "E0 L1");
}

TEST(InkMonitorRules, ThePassLooksAtTheModelsInksAtMostTen)
{
    EXPECT_EQ(vig::InkMonitorPositions(4), 4u);
    EXPECT_EQ(vig::InkMonitorPositions(0), 0u);
    EXPECT_EQ(vig::InkMonitorPositions(-3), 0u);
    EXPECT_EQ(vig::InkMonitorPositions(12), 10u);
    // Fewer stored records than inks: only those positions.
    const std::vector<InkRecord> stored(1);
    EXPECT_EQ(vig::PlanInkMonitorPass(Status({{1, 50}, {3, 50}}), 2, stored).writes.size(), 1u);
}

TEST(InkMonitorRules, ANoticeNeedsItsRecordIsPopupZeroAndAnEarlierStage)
{
    const struct Case {
        bool exists;
        InkRecord record;
        const char16_t* kind;
        bool allowed;
    } cases[] = {
        {true, {u"BK", 5, 0, 0}, u"L", true},
        {true, {u"BK", 5, 1, 0}, u"L", false},
        {true, {u"BK", 5, 2, 0}, u"L", false},
        {true, {u"BK", 0, 0, 0}, u"E", true},
        {true, {u"BK", 0, 1, 0}, u"E", true},
        {true, {u"BK", 0, 2, 0}, u"E", false},
        {true, {u"BK", 5, 0, 1}, u"L", false},
        {true, {u"BK", 0, 1, 1}, u"E", false},
        {false, {}, u"L", false},
        {false, {}, u"E", false},
        {true, {}, u"LH", false},
        {true, {}, u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind, c.kind + std::char_traits<char16_t>::length(c.kind)) + " popup " +
                     std::to_string(c.record.popup) + " isPopup " + std::to_string(c.record.isPopup));
        EXPECT_EQ(vig::InkNoticeAllowed(c.exists, c.record, c.kind), c.allowed);
    }
    EXPECT_EQ(vig::PopupAfterNotice(u"L"), 1u);
    EXPECT_EQ(vig::PopupAfterNotice(u"E"), 2u);
}

TEST(InkMonitorRules, TheInstanceNameHasForwardSlashesAndTwoDigits)
{
    EXPECT_EQ(vig::InkMonitorInstanceName(u"NORVA PX-S100", 0), u"NORVA PX-S10000");
    EXPECT_EQ(vig::InkMonitorInstanceName(u"\\\\server\\NORVA PX-S100", 3), u"//server/NORVA PX-S10003");
    EXPECT_EQ(vig::InkMonitorInstanceName(u"", 9), u"09");
    EXPECT_EQ(vig::TwoDigits(5), u"05");
    EXPECT_EQ(vig::TwoDigits(10), u"10");
}

TEST(InkMonitorRules, TheParameterTextNamesThePrinterTheNoticeAndTheInk)
{
    std::u16string missing;
    const auto text = vig::InkMonitorParameterText({u"P", u"D", u"O", u"M"}, u"L", 3, missing);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, u"/PPOP\n /p\"P\"\n /d\"D\"\n /o\"O\"\n /m\"M\"\n /PS \"L\"\n /X \"03\"\n");
    EXPECT_TRUE(missing.empty());

    const struct {
        vig::InkMonitorIdentity identity;
        const char16_t* kind;
        const char16_t* missing;
    } cases[] = {
        {{u"", u"D", u"O", u"M"}, u"L", u"Printer Name don't find\n"},
        {{u"P", u"", u"O", u"M"}, u"L", u"Driver Name don't find\n"},
        {{u"P", u"D", u"", u"M"}, u"E", u"Port Name don't find\n"},
        {{u"P", u"D", u"O", u""}, u"E", u"ModelID Name don't find\n"},
        {{u"P", u"D", u"O", u"M"}, u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.missing, c.missing + std::char_traits<char16_t>::length(c.missing)));
        EXPECT_FALSE(vig::InkMonitorParameterText(c.identity, c.kind, 0, missing));
        EXPECT_EQ(missing, c.missing);
    }
}

TEST(InkInfoRows, EachInkCodeHasItsIcon)
{
    const struct {
        std::uint16_t code;
        int icon;
    } cases[] = {
        {0x0001, 779}, {0x000B, 779}, {0x1101, 779}, {0x1140, 779}, {0xB101, 779}, {0x000A, 780}, {0xA140, 780},
        {0x0003, 781}, {0x3202, 781}, {0x0004, 782}, {0x4304, 782}, {0x0006, 783}, {0x6210, 783}, {0x0007, 784},
        {0x7320, 784}, {0x0005, 785}, {0x5408, 785}, {0x0009, 786}, {0x000C, 787}, {0x000D, 788}, {0x000E, 789},
        {0x000F, 790}, {0x0010, 791}, {0x0000, 0},   {0x0002, 0},   {0x0008, 0},   {0x0011, 0},   {0xFFFF, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(vig::InkInfoIcon(c.code), c.icon) << std::hex << c.code;
}

TEST(InkInfoRows, DatesVerdictsAndCartridgeNumbers)
{
    vig::ChipEntry chip;
    vig::ResetChipEntry(chip);
    EXPECT_FALSE(vig::ChipProductionDate(chip)); // year 0xFF: the placeholder
    chip.byYear = 118;
    chip.byMonth = 3;
    ASSERT_TRUE(vig::ChipProductionDate(chip));
    EXPECT_EQ(vig::ChipProductionDate(chip)->year, 18);
    EXPECT_EQ(vig::ChipProductionDate(chip)->month, 3);

    EXPECT_EQ(vig::CartridgeNumberString(true, 2), 30782);
    EXPECT_EQ(vig::CartridgeNumberString(false, 0), 30800);

    const struct Case {
        const char* what;
        const char* logo;
        std::int64_t logoResult;
        int position;
        int stringId;
        const char16_t* text;
    } cases[] = {
        {"accepted logo, no result", "NORVA", -1, 0, vig::kIdsGenuine, u""},
        {"the other accepted logo", "NORVA CORP", -1, 0, vig::kIdsGenuine, u""},
        {"a logo not accepted: shown as it is", "OTHER", -1, 0, 0, u"OTHER"},
        {"case counts", "Norva", -1, 0, 0, u"Norva"},
        {"result flags position 1", "NORVA", 0x0002, 1, vig::kIdsNotGenuine, u""},
        {"result's high byte flags position 0", "OTHER", 0x0100, 0, vig::kIdsNotGenuine, u""},
        {"result without this position's flag", "OTHER", 0x0002, 0, vig::kIdsGenuine, u""},
        {"bits past position 5 count for nobody", "NORVA", 0x00C0, 0, vig::kIdsGenuine, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chip.logo = c.logo;
        const vig::ChipVerdict verdict = vig::ChooseChipVerdict(chip, c.logoResult, c.position);
        EXPECT_EQ(verdict.stringId, c.stringId);
        EXPECT_EQ(verdict.logoText, c.text);
    }
}

} // namespace
