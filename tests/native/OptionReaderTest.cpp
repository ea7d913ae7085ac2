// The reader of command lines and parameter files: both value forms, flags, names in any case,
// quotes and slashes inside values, and lengths that run past the end. Every writer's form is read
// back whole (the writers are ParameterText.h's).

#include "portable/OptionReader.h"
#include "portable/ParameterText.h"
#include "portable/Text.h"

#include "AsciiText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using vigtest::Narrow;

// "NAME=value" for a text, "NAME" for a flag, "?NAME" for an unknown name.
std::string Listed(const std::u16string& text)
{
    // Flattens the options into one line so that a case can compare names, kinds, values and order
    // at once. An empty text shows as "P=" and a flag as "R", which keeps the two apart. The value
    // of an unknown option is not shown.
    std::string out;
    for (const vig::ReadOption& option : vig::ReadOptions(text)) {
        if (!out.empty()) out += " | ";
        if (option.kind == vig::OptionKind::Unknown) out += "?";
        out += Narrow(option.name);
        if (option.kind == vig::OptionKind::Text) out += "=" + Narrow(option.value);
    }
    return out;
}

TEST(OptionReader, ReadsEachFormAsItsWritersWriteIt)
{
    struct Case {
        const char* what;
        const char* text;
        const char* expected;
    };
    // A length counts the characters between the outer quotes, so quotes and slashes inside are
    // plain text: ab"c/d efghi has 12. Without a length the value ends at the next quote, and a
    // missing closing quote on the line makes it empty while reading goes on with the next option.
    // A length that does not fit stops the reading, so the /R after /P20 "short" is not reported.
    // Names are read whole: /SPL is one option, not /S with a rest.
    const Case cases[] = {
        {"the library's parameter file (quoted)", "/P \"NORVA PX-S100\"\n/O \"USB001\"\n/M \"PX-S100\"\n/R\n",
         "P=NORVA PX-S100 | O=USB001 | M=PX-S100 | R"},
        {"the tray program's launches (lengths)", "/P13 \"NORVA PX-S100\"\n/O6 \"USB001\"\n/M7 \"PX-S100\"\n/E",
         "P=NORVA PX-S100 | O=USB001 | M=PX-S100 | E"},
        {"the library's log-on entry", "/P13 \"NORVA PX-S100\"\n/O6 \"USB001\"\n/M \"PX-S100\"",
         "P=NORVA PX-S100 | O=USB001 | M=PX-S100"},
        {"the entry question", "/TD\n/P13 \"NORVA PX-S100\"", "TD | P=NORVA PX-S100"},
        {"a command line with blanks between", "vigtray.exe /FU \"C:\\t\\N_S1.tmp\" /EF \"HKCU\"",
         "FU=C:\\t\\N_S1.tmp | EF=HKCU"},
        {"twelve characters with a quote and a slash", "/P12 \"ab\"c/d efghi\"\n/R", "P=ab\"c/d efghi | R"},
        {"a value that looks like options", "/P9 \"/R /M \"x\"\"\n/O \"p\"", "P=/R /M \"x\" | O=p"},
        {"names ignore case", "/p \"a\" /Fu \"b\" /eF \"hklm\" /r /Td", "P=a | FU=b | EF=hklm | R | TD"},
        {"a name ends at a digit, a quote or a slash", "/R/I/P2\"ab\"/M\"c\"", "R | I | P=ab | M=c"},
        {"blanks between the length and the quote are skipped", "/P 1 2 \"abcdefghijkl\"", "P=abcdefghijkl"},
        {"a slash inside quotes starts nothing", "/P \"a/R b\" /O \"c\"", "P=a/R b | O=c"},
        {"a quoted value ends at a line feed", "/P \"abc\n/R", "P= | R"},
        {"no quote on the line: empty", "/P\n/R", "P= | R"},
        {"a length running past the end: empty, and reading stops", "/P20 \"short\" /R", "P="},
        {"a length with no quote after it: empty", "/P5", "P="},
        {"a huge length", "/P99999999999999999999 \"x\" /R", "P="},
        {"the length zero", "/P0 \"\" /R", "P= | R"},
        {"unknown names are kept apart", "/ZZ /P \"a\"", "?ZZ | P=a"},
        {"a lone slash", "/ /P \"a\"", "P=a"},
        {"the HWND option", "/HWND \"1234\"", "HWND=1234"},
        {"every launcher-only option", "/S/E/U/C/SPL/DP/A/ASMRT/PPOP/BSR /J \"j\" /NVM \"n\" /T \"t\" /L \"l\" /N \"n\"",
         "S | E | U | C | SPL | DP | A | ASMRT | PPOP | BSR | J=j | NVM=n | T=t | L=l | N=n"},
        {"the rest of the launcher-only texts", "/IC \"1\" /CN \"2\" /TC \"3\" /X \"4\" /PS \"5\" /RP \"6\"",
         "IC=1 | CN=2 | TC=3 | X=4 | PS=5 | RP=6"},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Listed(vig::U16(c.text)), c.expected) << c.what;
}

TEST(OptionReader, ReadsBackWhatTheWritersWrite)
{
    // Holds a quote, slashes and a line feed, each of which could end a value or start an option
    // in the plain quoted form. The value comes back whole from QuotedOption only if that writer
    // adds a length for such a text.
    const std::u16string awkward = u"printer \"with\" /slashes/ and\nline";
    EXPECT_EQ(Listed(vig::LengthOption(u"P", awkward)), "P=" + Narrow(awkward));
    EXPECT_EQ(Listed(vig::QuotedOption(u"P", awkward)), "P=" + Narrow(awkward));
    EXPECT_EQ(Listed(vig::EntryIconRequestText(u"NORVA PX-S100")), "TD | P=NORVA PX-S100");

    // Sets each option the writer knows, so an option added to Order() but unknown to the reader
    // fails below. The options must also come back in the order of the table.
    vig::ParameterOptions options;
    for (const auto& option : vig::ParameterOptions::Order())
        option.flag ? options.SetFlag(option.name) : options.SetText(option.name, u"v");
    const std::vector<vig::ReadOption> read = vig::ReadOptions(options.Compose());
    // ASSERT, because the loop uses the same index for both lists.
    ASSERT_EQ(read.size(), vig::ParameterOptions::Order().size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        const auto& written = vig::ParameterOptions::Order()[i];
        EXPECT_EQ(read[i].name, written.name);
        EXPECT_EQ(read[i].kind, written.flag ? vig::OptionKind::Flag : vig::OptionKind::Text) << Narrow(read[i].name);
        if (!written.flag) EXPECT_EQ(read[i].value, u"v");
    }
}

TEST(OptionReader, ParameterFileBytesAreUtf16UpToTheFirstZero)
{
    // Two bytes make a character, low byte first, so 0xE4, 0 is U+00E4. The X after the zero
    // character must not appear in the text.
    const std::uint8_t bytes[] = {'/', 0, 'R', 0, '\n', 0, 0xE4, 0, 0, 0, 'X', 0};
    EXPECT_EQ(vig::ParameterFileText(bytes, sizeof bytes), u"/R\n\u00E4");
    EXPECT_EQ(vig::ParameterFileText(bytes, 3), u"/");  // an odd last byte is dropped
    EXPECT_EQ(vig::ParameterFileText(nullptr, 4), u"");
}

// The tray program deletes only what it read as a parameter file: its own options in UTF-16 text, with
// nothing but the terminating zeros after the text.
TEST(OptionReader, OnlyUtf16TextWithTheSystemsOptionsIsAParameterFile)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool parameterFile;
    };
    // Widens ASCII text to UTF-16 by putting a 0 after each byte. The second argument counts zero
    // characters, not bytes, hence the doubling.
    const auto utf16 = [](std::string_view text, std::size_t zeros = 0) {
        std::vector<std::uint8_t> bytes;
        for (const char c : text) bytes.insert(bytes.end(), {static_cast<std::uint8_t>(c), 0});
        bytes.insert(bytes.end(), zeros * 2, 0);
        return bytes;
    };
    std::vector<std::uint8_t> binary = utf16("/P \"x\"\n");
    // Two zero bytes end the text, and four more bytes follow. The total length stays even, so the
    // refusal comes from the data after the end and not from an odd size.
    binary.insert(binary.end(), {0, 0, 0x89, 'P', 'N', 'G'});
    // Being UTF-16 is not enough: at least one option name must be known, so /ZZZ and /QQ are
    // refused. In the eight-bit row the bytes '/' and 'P' join into one character, 0x502F, and no
    // slash is found.
    const Case cases[] = {
        {"the library's file", utf16("/P \"NORVA PX-S100\"\n/M \"PX-S100\"\n"), true},
        {"the tray program's file, with its terminating zero", utf16("/P3 \"abc\"\n/E", 1), true},
        {"a flag alone", utf16("/R\n"), true},
        {"text without options", utf16("some notes\n"), false},
        {"options of nobody", utf16("/ZZZ /QQ \"x\"\n"), false},
        {"eight-bit text", std::vector<std::uint8_t>{'/', 'P', ' ', '"', 'x', '"', '\n'}, false},
        {"bytes after the end of the text", binary, false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vig::IsParameterFileText(c.bytes.data(), c.bytes.size()), c.parameterFile) << c.what;
    // A null pointer must be refused even when the size claims four bytes.
    EXPECT_FALSE(vig::IsParameterFileText(nullptr, 4));
}

} // namespace
