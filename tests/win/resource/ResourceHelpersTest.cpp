// Right-to-left message boxes, the country code, starting programs and the platform question.

#include "resource/CountryCode.h"
#include "resource/MessageBox.h"
#include "resource/Platform.h"
#include "resource/StartProgram.h"

#include "RegistryValues.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vigtest::ScopedRegValue;

TEST(RightToLeft, DetectsHebrewAndArabicLetters)
{
    struct Case {
        const wchar_t* text;
        bool rtl;
    } cases[] = {
        {L"\u05E9\u05DC\u05D5\u05DD", true},          // Hebrew
        {L"Printer \u05DE\u05D3\u05E4\u05E1\u05EA", true}, // mixed, Hebrew last
        {L"\u0627\u0644\u0637\u0627\u0628\u0639\u0629", true}, // Arabic
        {L"Paper jam", false},
        {L"12:30 - 45%", false},
        {L"\u00C9tat de l'imprimante", false},
        {L"", false},
        {nullptr, false},
    };
    for (const Case& c : cases) EXPECT_EQ(vig::HasRightToLeftText(c.text), c.rtl) << (c.text ? "" : "(null)");
}

TEST(RightToLeft, MessageBoxStyleFollowsTextOrCaption)
{
    const UINT rtl = MB_RTLREADING | MB_RIGHT;
    const UINT style = MB_YESNO | MB_ICONWARNING;
    struct Case {
        const wchar_t* text;
        const wchar_t* caption;
        UINT expected;
    } cases[] = {
        {L"\u05E9\u05DC\u05D5\u05DD", L"Status", style | rtl}, // right-to-left text, left-to-right caption
        {L"Paper jam", L"\u0627\u0644\u0637\u0627\u0628\u0639\u0629", style | rtl},
        {L"Paper jam", L"Status", style},
        {L"Paper jam", nullptr, style},
        {nullptr, nullptr, style},
    };
    for (const Case& c : cases) EXPECT_EQ(vig::MessageBoxStyleFor(c.text, c.caption, style), c.expected);
}

TEST(CountryCode, DebugOverrideThenRegionalSettings)
{
    ScopedRegValue debug(L"Software\\Norva\\VIG3\\Debug", L"Debug_Nation");
    ScopedRegValue nation(L"Control Panel\\International\\Geo", L"Nation");
    struct Case {
        const wchar_t* debug; // null: value missing
        const wchar_t* nation;
        int code;
    } cases[] = {
        {L"81", L"244", 81},
        {L"", L"276", 276},      // an empty override does not count
        {nullptr, L"244", 244},
        {nullptr, L"", -1},
        {nullptr, nullptr, -1},
        {L" 49", nullptr, 49},
        {L"12abc", L"244", 12},  // the leading decimal digits
        {L"abc", L"244", 0},
    };
    for (const Case& c : cases) {
        if (c.debug) debug.SetString(c.debug); else debug.Delete();
        if (c.nation) nation.SetString(c.nation); else nation.Delete();
        EXPECT_EQ(vig::GetCountryCode(), c.code) << (c.debug ? "debug set" : "no debug");
    }
    // A number value is not the text the override must be.
    debug.SetDword(7);
    nation.SetString(L"244");
    EXPECT_EQ(vig::GetCountryCode(), 244);
}

// A native command processor: a 32-bit test reaches the 64-bit one through "Sysnative", because
// 32-bit programs start very slowly where they run emulated.
std::wstring CommandProcessor()
{
    wchar_t folder[MAX_PATH] = {};
    BOOL wow64 = FALSE;
    if (::IsWow64Process(::GetCurrentProcess(), &wow64) && wow64) {
        ::GetWindowsDirectoryW(folder, MAX_PATH);
        return std::wstring(folder) + L"\\Sysnative\\cmd.exe";
    }
    ::GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder) + L"\\cmd.exe";
}

TEST(StartProgram, StartsWithoutWaiting)
{
    EXPECT_TRUE(vig::StartProgram(L"\"" + CommandProcessor() + L"\" /c exit 0"));
    EXPECT_FALSE(vig::StartProgram(L"C:\\no\\such\\program.exe"));
    EXPECT_FALSE(vig::StartProgram(L""));
}

// The program file is named apart or in quotes: a path with a blank, unquoted at the start of the
// command line, could start a shorter name's file ("C:\Program.exe"), and a bare or relative name
// would be looked for in the current folder. Both are refused.
TEST(StartProgram, NamesTheProgramByAFullPathOnly)
{
    const std::wstring folder = vigtest::FreshTempDir(L"start program");
    const std::wstring program = folder + L"\\cmd copy.exe";
    ASSERT_TRUE(::CopyFileW(CommandProcessor().c_str(), program.c_str(), FALSE));
    EXPECT_TRUE(vig::StartProgram(program + L" /c exit 0", program)) << "named apart";
    EXPECT_TRUE(vig::StartProgram(L"\"" + program + L"\" /c exit 0")) << "quoted";
    EXPECT_FALSE(vig::StartProgram(program + L" /c exit 0")) << "unquoted, with a blank";
    EXPECT_FALSE(vig::StartProgram(L"cmd.exe /c exit 0", L"cmd.exe")) << "a bare name";
    EXPECT_FALSE(vig::StartProgram(L"\"cmd.exe\" /c exit 0")) << "a bare name in quotes";
}

TEST(Platform, IsNtBased) { EXPECT_TRUE(vig::IsNTBased()); }

} // namespace
