// The option text of parameter files and command lines: the library's fixed order, quoted and
// length-prefixed values, and the status window's request for the tray-entry question.

#include "portable/ParameterText.h"
#include "portable/Text.h"

#include "AsciiText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vigtest::Narrow;

TEST(ParameterText, OptionsAreWrittenInTheLibrarysOrderWhateverTheOrderTheyWereSet)
{
    vig::ParameterOptions options;
    const auto& order = vig::ParameterOptions::Order();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const std::u16string name = it->name;
        EXPECT_TRUE(it->flag ? options.SetFlag(name) : options.SetText(name, u"v-" + name)) << Narrow(name);
    }
    EXPECT_EQ(Narrow(options.Compose()),
              "/P \"v-P\"\n/D \"v-D\"\n/O \"v-O\"\n/M \"v-M\"\n/J \"v-J\"\n/S\n/R\n/E\n/U\n/C\n/NVM \"v-NVM\"\n/I\n"
              "/HWND \"v-HWND\"\n/SPL\n/DP\n/A\n/T \"v-T\"\n/L \"v-L\"\n/N \"v-N\"\n/IC \"v-IC\"\n/CN \"v-CN\"\n"
              "/ASMRT\n/TC \"v-TC\"\n/PPOP\n/X \"v-X\"\n/PS \"v-PS\"\n/BSR\n/RP \"v-RP\"\n/TD\n");
}

TEST(ParameterText, OnlyWhatIsSetIsWritten)
{
    vig::ParameterOptions options;
    EXPECT_TRUE(options.Compose().empty());
    options.SetText(u"M", u"PX-S100");
    options.SetFlag(u"R");
    options.SetText(u"P", u"NORVA PX-S100");
    options.SetText(u"O", u"USB001");
    options.SetText(u"O", u""); // an empty text unsets the option
    EXPECT_EQ(Narrow(options.Compose()), "/P \"NORVA PX-S100\"\n/M \"PX-S100\"\n/R\n");
}

TEST(ParameterText, NamesMustBeOptionsOfTheirKind)
{
    vig::ParameterOptions options;
    EXPECT_FALSE(options.SetText(u"TD", u"x")) << "a flag";
    EXPECT_FALSE(options.SetFlag(u"P")) << "a text";
    EXPECT_FALSE(options.SetText(u"p", u"x")) << "names compare as written";
    EXPECT_FALSE(options.SetText(u"FU", u"x")) << "not written by the library";
    EXPECT_FALSE(options.SetFlag(u""));
    EXPECT_TRUE(options.Compose().empty());
}

TEST(ParameterText, ValuesAreQuotedOrCarryTheirLength)
{
    struct Case {
        std::u16string value;
        std::u16string quoted;
        std::u16string withLength;
    } cases[] = {
        {u"NORVA PX-S100", u"/P \"NORVA PX-S100\"", u"/P13 \"NORVA PX-S100\""},
        {u"", u"/P \"\"", u"/P0 \"\""},
        {u"a/b", u"/P \"a/b\"", u"/P3 \"a/b\""},
        // A quote or a line feed would end a quoted value early: such values carry their length.
        {u"Drucker \"B\" /R", u"/P14 \"Drucker \"B\" /R\"", u"/P14 \"Drucker \"B\" /R\""},
        {u"two\nlines", u"/P9 \"two\nlines\"", u"/P9 \"two\nlines\""},
        // The length counts UTF-16 units: one for a Latin-1 letter, two for a character beyond them.
        {u"Dr\u00FCcker \U0001F5A8", u"/P \"Dr\u00FCcker \U0001F5A8\"", u"/P10 \"Dr\u00FCcker \U0001F5A8\""},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(vig::QuotedOption(u"P", c.value) == c.quoted) << Narrow(c.value);
        EXPECT_TRUE(vig::LengthOption(u"P", c.value) == c.withLength) << Narrow(c.value);
    }
    EXPECT_TRUE(vig::FlagOption(u"SPL") == u"/SPL");
}

TEST(ParameterText, TheEntryIconRequestCarriesThePrinterWithItsLength)
{
    EXPECT_EQ(Narrow(vig::EntryIconRequestText(u"NORVA PX-S100")), "/TD\n/P13 \"NORVA PX-S100\"");
    EXPECT_EQ(Narrow(vig::EntryIconRequestText(u"Q\"uote")), "/TD\n/P6 \"Q\"uote\"");
}

TEST(ParameterText, TheLauncherPanelRequestCarriesTheIdentityWithLengthsAndTheWindow)
{
    EXPECT_EQ(Narrow(vig::LauncherPanelRequestText(u"NORVA PX-S100", u"NORVA PX-S100 Series", u"PXS100", u"65800")),
              "/P13 \"NORVA PX-S100\"\n/D20 \"NORVA PX-S100 Series\"\n/M6 \"PXS100\"\n/HWND \"65800\"\n/SPL");
    // A name with a quote and a line feed stays one value: its length says where it ends.
    EXPECT_EQ(Narrow(vig::LauncherPanelRequestText(u"a\"b\nc", u"", u"M", u"1")),
              "/P5 \"a\"b\nc\"\n/D0 \"\"\n/M1 \"M\"\n/HWND \"1\"\n/SPL");
}

} // namespace
