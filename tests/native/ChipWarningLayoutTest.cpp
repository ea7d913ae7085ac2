// The cartridge warnings' layouts as data and the readers of their appearance strings: which variant
// a warning family shows, each variant's strings and attributes, and the hexadecimal and decimal
// texts the driver's resource module gives.
#include "cartridge/portable/ChipWarningLayout.h"
#include "portable/Text.h"
#include "portable/ids/TemplateIds.h"
#include "status/portable/StatusClassify.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using vig::BlockAttribute;
using vig::ChipWarningVariant;
using vig::LayoutOf;

TEST(ChipWarningLayout, AWarningFamilyChoosesItsVariant)
{
    struct Case {
        int family;
        ChipWarningVariant variant;
        int templateId;
    } cases[] = {
        {1, ChipWarningVariant::Second, 133},   {2, ChipWarningVariant::Third, 134},
        {3, ChipWarningVariant::Fourth, 135},   {0, ChipWarningVariant::Default, 132},
        {-1, ChipWarningVariant::Default, 132}, {4, ChipWarningVariant::Default, 132},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vig::VariantOfFamily(c.family), c.variant) << c.family;
        EXPECT_EQ(LayoutOf(c.variant).templateId, c.templateId) << c.family;
    }
}

TEST(ChipWarningLayout, EachVariantNamesItsStrings)
{
    struct Case {
        ChipWarningVariant variant;
        const wchar_t* className;
        int texts[6]; // text 1, none, texts 3-6 (0: the variant has none)
        int iconPosition, iconSize, background, helpName;
        int blockBases[6];
        bool howToBuy;
    } cases[] = {
        {ChipWarningVariant::Default,
         L"CChipFY06WrDlg",
         {33000, 0, 33002, 33003, 33004, 0},
         33014,
         33010,
         33011,
         33013,
         {33100, 33110, 33120, 33130, 33140, 0},
         false},
        {ChipWarningVariant::Second,
         L"CChipFY06WrDlg2",
         {33200, 0, 33202, 33203, 33204, 0},
         33213,
         33210,
         33211,
         33212,
         {33300, 33310, 33320, 33330, 33340, 0},
         false},
        {ChipWarningVariant::Third,
         L"CChipFY06WrDlg3",
         {33400, 0, 33402, 33403, 33404, 33405},
         33413,
         33410,
         33411,
         33412,
         {33500, 33510, 33520, 33530, 33540, 33550},
         false},
        {ChipWarningVariant::Fourth,
         L"CChipFY06WrDlg4",
         {33600, 0, 33602, 33603, 33604, 33605},
         33613,
         33610,
         33611,
         33612,
         {33700, 33710, 33720, 33730, 33740, 33750},
         true},
    };
    for (const Case& c : cases) {
        const vig::ChipWarningLayout& layout = LayoutOf(c.variant);
        SCOPED_TRACE(layout.templateId);
        EXPECT_EQ(std::wstring(layout.className), c.className);
        for (int block = 0; block < 6; ++block) EXPECT_EQ(vig::BlockTextId(layout, block), c.texts[block]) << block;
        EXPECT_EQ(layout.strings.iconPosition, c.iconPosition);
        EXPECT_EQ(layout.strings.iconSize, c.iconSize);
        EXPECT_EQ(layout.strings.background, c.background);
        EXPECT_EQ(layout.strings.helpName, c.helpName);
        EXPECT_EQ(layout.hasHowToBuy, c.howToBuy);
        for (int block = 0; block < layout.blockCount; ++block) {
            EXPECT_EQ(vig::BlockAttributeId(layout, block, BlockAttribute::PointSize), c.blockBases[block]);
            EXPECT_EQ(vig::BlockAttributeId(layout, block, BlockAttribute::Weight), c.blockBases[block] + 1);
            EXPECT_EQ(vig::BlockAttributeId(layout, block, BlockAttribute::Face), c.blockBases[block] + 2);
            EXPECT_EQ(vig::BlockAttributeId(layout, block, BlockAttribute::Colour), c.blockBases[block] + 3);
        }
        EXPECT_EQ(layout.blockCount, c.texts[5] ? 6 : 5);
    }
}

TEST(ChipWarningLayout, OnlyTheThirdVariantLeavesSizeAndFaceOfTexts3To6)
{
    for (const ChipWarningVariant variant : {ChipWarningVariant::Default, ChipWarningVariant::Second,
                                             ChipWarningVariant::Third, ChipWarningVariant::Fourth}) {
        const vig::ChipWarningLayout& layout = LayoutOf(variant);
        for (int block = 0; block < 7; ++block) {
            SCOPED_TRACE(testing::Message() << layout.templateId << " block " << block);
            const bool exists = block < layout.blockCount;
            const bool reduced = variant == ChipWarningVariant::Third && block >= 2;
            EXPECT_EQ(vig::HasAttribute(layout, block, BlockAttribute::Colour), exists);
            EXPECT_EQ(vig::HasAttribute(layout, block, BlockAttribute::Weight), exists);
            EXPECT_EQ(vig::HasAttribute(layout, block, BlockAttribute::PointSize), exists && !reduced);
            EXPECT_EQ(vig::HasAttribute(layout, block, BlockAttribute::Face), exists && !reduced);
        }
    }
}

TEST(ChipWarningLayout, HexadecimalStringsReadWithOrWithoutPrefix)
{
    struct Case {
        const char* text;
        std::optional<std::uint32_t> value;
    } cases[] = {
        {"0x00140008", 0x00140008u},
        {"00140008", 0x00140008u},
        {"  0X00e0ffff ", 0x00E0FFFFu},
        {"FFFFFFFF", 0xFFFFFFFFu},
        {"20", 0x20u},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"123456789", std::nullopt},
        {"0x0014 0008", std::nullopt},
        {"-20", std::nullopt},
        {"12g4", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(vig::ParseHexValue(vig::U16(c.text)), c.value) << c.text;
}

TEST(ChipWarningLayout, DecimalStringsReadWithinTheirRange)
{
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"12", 12},
        {" 700 ", 700},
        {"0", 0},
        {"100000", 100000},
        {"100001", std::nullopt},
        {"", std::nullopt},
        {"1 2", std::nullopt},
        {"+8", std::nullopt},
        {"0x10", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(vig::ParseDecimalValue(vig::U16(c.text)), c.value) << c.text;
}

TEST(ChipWarningLayout, PlacementsSplitIntoHighAndLowWords)
{
    const vig::WordPair position = vig::SplitWords(0x00140008u);
    EXPECT_EQ(position.high, 20);
    EXPECT_EQ(position.low, 8);
    const vig::WordPair size = vig::SplitWords(0xFFFF0001u);
    EXPECT_EQ(size.high, 0xFFFF);
    EXPECT_EQ(size.low, 1);
    EXPECT_EQ(vig::kDefaultIconPosition.high, 20);
    EXPECT_EQ(vig::kDefaultIconPosition.low, 10);
    EXPECT_EQ(vig::kDefaultIconSize.high, 32);
    EXPECT_EQ(vig::kDefaultIconSize.low, 32);
}

TEST(ChipWarningLayout, SizesOutsideWhatADialogShowsKeepTheDefault)
{
    struct IconCase {
        const char* text;
        bool valid;
        int width, height;
    } icons[] = {
        {"0x00300030", true, 48, 48}, {"00010100", true, 1, 256}, {"01010020", false, 0, 0},
        {"00000020", false, 0, 0},    {"FFFFFFFF", false, 0, 0},  {"", false, 0, 0},
    };
    for (const IconCase& c : icons) {
        const auto size = vig::ParseIconSize(vig::U16(c.text));
        ASSERT_EQ(size.has_value(), c.valid) << c.text;
        if (!size) continue;
        EXPECT_EQ(size->high, c.width) << c.text;
        EXPECT_EQ(size->low, c.height) << c.text;
    }
    struct NumberCase {
        const char* text;
        std::optional<int> points;
        std::optional<int> weight;
    } numbers[] = {
        {"12", 12, 12},
        {"200", 200, 200},
        {"201", std::nullopt, 201},
        {"700", std::nullopt, 700},
        {"1000", std::nullopt, 1000},
        {"1001", std::nullopt, std::nullopt},
        {"0", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const NumberCase& c : numbers) {
        EXPECT_EQ(vig::ParsePointSize(vig::U16(c.text)), c.points) << c.text;
        EXPECT_EQ(vig::ParseFontWeight(vig::U16(c.text)), c.weight) << c.text;
    }
}

TEST(ChipWarningLayout, InkPositionsNameTheirCartridgesKeys)
{
    const char* keys[] = {"BK", "CY", "LC", "MA", "LM", "YE"};
    for (int position = 0; position < 6; ++position)
        EXPECT_STREQ(vig::InkInfoKeyName(vig::WarningInkKeyIndex(position)), keys[position]) << position;
    EXPECT_EQ(vig::WarningInkKeyIndex(-1), -1);
    EXPECT_EQ(vig::WarningInkKeyIndex(6), -1);
}

} // namespace
