// The language table and help-file name rules (portable code; no <windows.h>).

#include "portable/HelpFile.h"
#include "portable/LanguageTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using vig::ChooseLanguageEntry;
using vig::LanguageEntry;
using vig::ParseLanguageTable;

// Profile sections come back as NUL-separated lines ending in a NUL.
std::u16string Section(std::initializer_list<std::u16string_view> lines)
{
    std::u16string text;
    for (std::u16string_view line : lines) {
        text += line;
        text += u'\0';
    }
    return text;
}

const std::u16string kFrenchTable = Section({u"ENU=09,01", u"FRA=0C,01", u"FRC=0C,03"});

std::u16string Chosen(const std::u16string& table, std::uint16_t languageId)
{
    const auto entries = ParseLanguageTable(table);
    const std::optional<std::size_t> index = ChooseLanguageEntry(entries, languageId);
    return index ? entries[*index].section : u"(none)";
}

TEST(LanguageTable, ParsesSectionIdsAndSkipsFurtherFields)
{
    const auto entries = ParseLanguageTable(
        Section({u"ENU = 09, 01", u"FRC=0x0C,0x03,extra,fields", u"  JPN=11", u"no equals sign", u"=09,01", u"X=,"}));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].section, u"ENU");
    EXPECT_EQ(entries[0].primaryId, 9u);
    EXPECT_EQ(entries[0].subId, 1u);
    EXPECT_EQ(entries[1].section, u"FRC");
    EXPECT_EQ(entries[1].primaryId, 0x0Cu);
    EXPECT_EQ(entries[1].subId, 3u);
    EXPECT_EQ(entries[2].section, u"JPN");
    EXPECT_EQ(entries[2].primaryId, 0x11u);
    EXPECT_EQ(entries[2].subId, 0u);
    EXPECT_EQ(entries[3].section, u"X");
    EXPECT_EQ(entries[3].primaryId, 0u);
}

TEST(LanguageTable, IdsAreHexWithOtherCharactersSkipped)
{
    struct Case {
        std::u16string field;
        std::uint32_t id;
    } cases[] = {
        {u"09", 9}, {u"0x09", 9}, {u"9", 9}, {u" 0X0c ", 12}, {u"1F", 31}, {u"", 0}, {u"zz", 0},
        {u"0-1", 1}, {u"3ff", 0x3FF},
        {u"10000", 0x10000}, {u"FFFFFFFFFFFF", 0x10000}, // saturates, matching no language
    };
    for (const Case& c : cases) EXPECT_EQ(vig::ParseLanguageId(c.field), c.id) << std::string(c.field.begin(), c.field.end());
}

TEST(LanguageTable, ChoosesExactThenSamePrimaryThenEnglishThenFirst)
{
    struct Case {
        std::uint16_t languageId;
        std::u16string section;
    } cases[] = {
        {0x0C0C, u"FRC"}, // French (Canada): exact match
        {0x080C, u"FRA"}, // French (Belgium): first French entry
        {0x040C, u"FRA"}, // French (France): exact match
        {0x0411, u"ENU"}, // Japanese: no Japanese entry, so English
        {0x0409, u"ENU"},
        {0x0809, u"ENU"}, // English (UK): first English entry
    };
    for (const Case& c : cases) EXPECT_EQ(Chosen(kFrenchTable, c.languageId), c.section) << std::hex << c.languageId;

    // Without an English entry the first entry is taken; an empty table gives nothing.
    EXPECT_EQ(Chosen(Section({u"DEU=07,01", u"FRA=0C,01"}), 0x0411), u"DEU");
    EXPECT_EQ(Chosen(u"", 0x0409), u"(none)");
    // English comes before the first entry even when listed last.
    EXPECT_EQ(Chosen(Section({u"DEU=07,01", u"ENG=09,02"}), 0x0411), u"ENG");
}

TEST(HelpFile, OnlyAChmExtensionAfterTheLastDot)
{
    struct Case {
        std::u16string path;
        bool chm;
    } cases[] = {
        {u"C:\\drv\\PXS100.chm", true},
        {u"C:\\drv\\PXS100.CHM", true},
        {u"PXS100.cHm", true},
        {u".chm", true},
        {u"C:\\drv\\PXS100.chm.hlp", false}, // ".chm" earlier in the name does not count
        {u"C:\\drv\\PXS100.HLP", false},
        {u"C:\\drv\\PXS100.chmx", false},    // the whole extension must match
        {u"C:\\drv\\PXS100.ch", false},
        {u"C:\\drv.chm\\PXS100", false},     // the last dot is in a folder name
        {u"PXS100chm", false},
        {u"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(vig::IsHelpFile(c.path), c.chm) << std::string(c.path.begin(), c.path.end());
}

} // namespace
