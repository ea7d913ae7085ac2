// The launcher stand-in's option reader: both value forms, quotes and slashes inside values, the
// command line's program name, parameter file bytes and what the options ask for.

#include "OptionText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vigsim::LauncherRequest;

// Units from 0x80 on become "?", so different non-ASCII texts can narrow to the same string; a
// check on such units has to compare the UTF-16 text itself.
std::string Narrow(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// "NAME=value" or "NAME" per option, joined by "|".
std::string Parsed(std::u16string_view text)
{
    std::string out;
    for (const vigsim::LauncherOption& option : vigsim::ParseOptions(text)) {
        if (!out.empty()) out += "|";
        out += Narrow(option.name);
        // An option with an empty value prints as "P=", a flag as "TD", so the expected strings
        // tell the two apart.
        if (option.value) out += "=" + Narrow(*option.value);
    }
    return out;
}

// Each text goes through ParseOptions and comes back as one line, so names, values and order are
// checked together. Lengths count UTF-16 units between the quotes: "NORVA PX-S100" is 5 + 1 + 7 =
// 13.
TEST(LauncherOptions, ValuesWithAndWithoutLength)
{
    struct Case {
        const char* what;
        std::u16string text;
        std::string expected;
    } cases[] = {
        {"the tray program's form, preferences", u"/P13 \"NORVA PX-S100\"\n/O6 \"USB001\"\n/M7 \"PX-S100\"\n/E",
         "P=NORVA PX-S100|O=USB001|M=PX-S100|E"},
        {"the library's quoted form", u"/P \"NORVA PX-S100\"\n/D \"NORVA PX-S100 Series\"\n/HWND \"1234\"\n/SPL\n",
         "P=NORVA PX-S100|D=NORVA PX-S100 Series|HWND=1234|SPL"},
        {"twelve units with a quote and a slash are read whole", u"/P12 \"Dr\"uck/er 12\"\n/O \"USB001\"",
         "P=Dr\"uck/er 12|O=USB001"},
        {"the status window's tray-entry request", u"/TD\n/P13 \"NORVA PX-S100\"", "TD|P=NORVA PX-S100"},
        {"blanks between length and quote", u"/P 3  \"abc\"", "P=abc"},
        {"a slash inside quotes starts no option", u"/O \"a/b\" /TD", "O=a/b|TD"},
        {"options on one line", u"/P \"x\" /O \"y\" /R", "P=x|O=y|R"},
        {"a length past the end is empty and ends the text", u"/O \"x\" /P40 \"short\" /TD", "O=x|P="},
        {"no closing quote on the line", u"/P \"open\n/O \"USB001\"", "P=|O=USB001"},
        {"flags ignore case", u"/td/Spl", "td|Spl"},
        {"unknown names are texts", u"/ZZ \"v\" /HWND \"9\"", "ZZ=v|HWND=9"},
        {"a lone slash", u"/ /P \"x\"", "P=x"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and c.what names the case that failed.
    for (const Case& c : cases) EXPECT_EQ(Parsed(c.text), c.expected) << c.what;
}

TEST(LauncherOptions, TheProgramNameIsNotReadAsOptions)
{
    EXPECT_EQ(Parsed(vigsim::SkipProgramName(u"C:\\x\\VGRUN01.EXE /FU \"N_S1A2.tmp\"")), "FU=N_S1A2.tmp");
    EXPECT_EQ(Parsed(vigsim::SkipProgramName(u"\"C:\\Program Files/x/VGRUN01.EXE\" /FU \"a b\"")), "FU=a b");
    // Slashes in an unquoted path make the skip matter: read as options, "/x" would start one.
    EXPECT_EQ(Parsed(vigsim::SkipProgramName(u"C:/x/VGRUN01.EXE")), "");
    EXPECT_EQ(Parsed(vigsim::SkipProgramName(u"  VGRUN01.EXE\t/FU \"x\"")), "FU=x");
}

TEST(LauncherOptions, ParameterFileBytesAreUtf16UpToTheFirstZero)
{
    using namespace std::string_literals;
    // The s suffix builds the string with its embedded zeros; a plain literal would end at the
    // first one. Six bytes make three units.
    EXPECT_EQ(Narrow(vigsim::ParameterFileText("/\0T\0D\0"s)), "/TD");
    EXPECT_EQ(Narrow(vigsim::ParameterFileText("/\0T\0\0\0D\0"s)), "/T");
    // Low byte first: FC 00 is U+00FC and 00 4E is U+4E00, which also shows that a single zero
    // byte does not end the text.
    EXPECT_EQ(vigsim::ParameterFileText("\xFC\x00\x00\x4E"s), u"\u00FC\u4E00");
    EXPECT_TRUE(vigsim::ParameterFileText("").empty());
}

// A port alone is enough for StatusWindow, while a model alone or an empty "/P" is not. "/E" and
// "/R" win over a named printer.
TEST(LauncherOptions, WhatTheOptionsAskFor)
{
    struct Case {
        std::u16string text;
        LauncherRequest request;
    } cases[] = {
        {u"/P13 \"NORVA PX-S100\"\n/O6 \"USB001\"\n/M7 \"PX-S100\"\n", LauncherRequest::StatusWindow},
        {u"/O \"USB001\"", LauncherRequest::StatusWindow},
        {u"/P \"X\"\n/E", LauncherRequest::Preferences},
        {u"/TD\n/P13 \"NORVA PX-S100\"", LauncherRequest::EntryIcon},
        {u"/P \"X\"\n/D \"Y\"\n/M \"Z\"\n/HWND \"1\"\n/SPL", LauncherRequest::LauncherPanel},
        {u"/P \"X\"\n/R", LauncherRequest::Other},
        {u"/M \"PX-S100\"", LauncherRequest::NoPrinter},
        {u"/P \"\"", LauncherRequest::NoPrinter},
    };
    for (const Case& c : cases) {
        const LauncherRequest request = vigsim::ClassifyRequest(vigsim::ParseOptions(c.text));
        EXPECT_EQ(request, c.request) << Narrow(c.text) << " -> " << Narrow(vigsim::RequestName(request));
    }
}

// The case with two "/EF" options rests on the last one winning, and the lower-case one on
// comparing values without regard to case.
TEST(LauncherOptions, ALogOnEntrysFileIsKept)
{
    const struct {
        std::u16string text;
        bool kept;
    } cases[] = {{u"/EF \"HKCU\"", true},
                 {u"/EF \"hklm\"", true},
                 {u"/EF \"HKCR\"", false},
                 {u"/EF \"HKCU\" /EF \"other\"", false},
                 {u"/P \"X\"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(vigsim::KeepsParameterFile(vigsim::ParseOptions(c.text)), c.kept) << Narrow(c.text);
}

} // namespace
