// Choosing the model profile's language section: table, "ResDll" existence, retries and results.

#include "resource/LanguageSection.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A LANGID keeps the primary language in its low ten bits and the sublanguage above them. 0x0C0C
// splits into 0C and 3, which is the FRC row of the table below. 0x080C splits into 0C and 2, a
// pair no row lists, and 0x0411 has primary 11, which is absent altogether.
constexpr LANGID kFrenchCanada = 0x0C0C;
constexpr LANGID kFrenchBelgium = 0x080C;
constexpr LANGID kJapanese = 0x0411;

// Each test works on a profile and module files of its own in a temporary folder. Profile() names
// the file the tests write, and Choose() runs the lookup against it, so a test has to write the
// profile before it calls Choose().
class LanguageSectionTest : public testing::Test {
protected:
    // One test also calls this by hand between its cases, so that module files left by one case
    // cannot satisfy the next.
    void SetUp() override { m_dir = vigtest::FreshTempDir(L"vigres_lang"); }

    std::wstring Profile() const { return m_dir + L"\\MODEL.INI"; }

    // The ENU / FRA / FRC table; each section's module file exists unless listed in `missing`.
    void WriteFrenchProfile(std::initializer_list<const wchar_t*> missing = {})
    {
        // Each [Language] row gives a section name, then primary language and sublanguage in
        // hexadecimal. Row order matters, because the last fallback takes the first row whose
        // module exists.
        vigtest::WriteBytes(Profile(), "[Language]\r\nENU = 09, 01\r\nFRA = 0C, 01\r\nFRC = 0C, 03\r\n"
                                       "[ENU]\r\nResDll = RES409.DLL\r\n"
                                       "[FRA]\r\nResDll = RES40C.DLL\r\n"
                                       "[FRC]\r\nResDll = RESC0C.DLL\r\n");
        for (const wchar_t* file : {L"RES409.DLL", L"RES40C.DLL", L"RESC0C.DLL"}) {
            bool skip = false;
            // Wrapping one side in std::wstring makes this a comparison of text; two bare pointers
            // would compare addresses.
            for (const wchar_t* gone : missing) skip = skip || std::wstring(gone) == file;
            if (!skip) vigtest::WriteBytes(m_dir + L"\\" + file, "MZ");
        }
    }

    std::wstring Choose(LANGID language, int* result = nullptr)
    {
        // The preset text shows up in a failed comparison if the call reports success but writes
        // nothing.
        wchar_t section[64] = L"unchanged";
        // The size is in bytes, not characters: 64 characters of two bytes make 128.
        DWORD size = sizeof section;
        const int code = vig::GetLanguageSection(section, &size, Profile().c_str(), language);
        if (result) *result = code;
        // Negative codes become "error N", so a failure can never pass for a section name. A
        // result of 0 is not an error and comes back as the empty string.
        return code < 0 ? L"error " + std::to_wstring(code) : std::wstring(section);
    }

    std::wstring m_dir;
};

TEST_F(LanguageSectionTest, ThreeFrenchSpeakingAndJapaneseUsers)
{
    WriteFrenchProfile();
    int result = 0;
    EXPECT_EQ(Choose(kFrenchCanada, &result), L"FRC");
    // The success result is the length of the name without its terminator.
    EXPECT_EQ(result, 3);
    // No row has sublanguage 2, yet primary 0C is enough to land on a French section, and that is
    // FRA rather than FRC.
    EXPECT_EQ(Choose(kFrenchBelgium), L"FRA");
    // ENU is both the English row and the first row here, so this line cannot tell the two
    // fallbacks apart; EnglishUsRetryComesBeforeTheWalk does.
    EXPECT_EQ(Choose(kJapanese), L"ENU");
}

TEST_F(LanguageSectionTest, MissingModuleFallsBackToEnglishUsThenToTheFirstExisting)
{
    // Lookup order is the user's own language, then 1033, then the rows from the top. In the third
    // case FRA is chosen but its module is missing, ENU fails as well, and the walk passes ENU and
    // FRA before it stops at FRC.
    struct Case {
        std::initializer_list<const wchar_t*> missing;
        LANGID language;
        const wchar_t* section;
    } cases[] = {
        {{L"RES40C.DLL"}, kFrenchBelgium, L"ENU"},               // the 1033 retry
        {{L"RES40C.DLL"}, kFrenchCanada, L"FRC"},                // unaffected
        {{L"RES409.DLL", L"RES40C.DLL"}, kFrenchBelgium, L"FRC"}, // walk in file order
        {{L"RES409.DLL"}, kJapanese, L"FRA"},
        {{L"RES409.DLL", L"RES40C.DLL", L"RESC0C.DLL"}, kJapanese, L""},
    };
    for (const Case& c : cases) {
        SetUp();
        WriteFrenchProfile(c.missing);
        int result = -100;
        EXPECT_EQ(Choose(c.language, &result), c.section) << std::hex << c.language;
        // When no row has its module, the result is 0 with an empty name, not one of the negative
        // codes.
        EXPECT_EQ(result, static_cast<int>(std::wstring(c.section).size()));
    }
}

TEST_F(LanguageSectionTest, EnglishUsRetryComesBeforeTheWalk)
{
    // In file order the walk would find DEU first; the retry with 1033 finds ENU.
    vigtest::WriteBytes(Profile(), "[Language]\r\nDEU=07,01\r\nFRA=0C,01\r\nENU=09,01\r\n"
                                   "[DEU]\r\nResDll=RES407.DLL\r\n[FRA]\r\nResDll=RES40C.DLL\r\n"
                                   "[ENU]\r\nResDll=RES409.DLL\r\n");
    // RES40C.DLL is left out on purpose: a French user matches FRA first, and only its missing
    // module sends the lookup on to the retry.
    vigtest::WriteBytes(m_dir + L"\\RES407.DLL", "MZ");
    vigtest::WriteBytes(m_dir + L"\\RES409.DLL", "MZ");
    EXPECT_EQ(Choose(kFrenchBelgium), L"ENU");
    EXPECT_EQ(Choose(kJapanese), L"ENU"); // English before the first entry
    ::DeleteFileW((m_dir + L"\\RES409.DLL").c_str());
    // With RES409.DLL gone, the retry fails too, and DEU is the first row whose module exists.
    EXPECT_EQ(Choose(kFrenchBelgium), L"DEU"); // now the walk
}

TEST_F(LanguageSectionTest, ModuleMustExistInTheProfilesFolder)
{
    // ENU names its module with a subfolder, DEU with a bare file name, so the two lookups below
    // cover one relative name that resolves and one that does not.
    vigtest::WriteBytes(Profile(), "[Language]\r\nENU=09,01\r\nDEU=07,01\r\n[ENU]\r\nResDll=SUB\\RES409.DLL\r\n"
                                   "[DEU]\r\nResDll=RES407.DLL\r\n");
    vigtest::MakeDirs(m_dir + L"\\SUB");
    vigtest::WriteBytes(m_dir + L"\\SUB\\RES409.DLL", "MZ");
    // This file lands in the parent of the test folder, which the fixture does not own, so the
    // test deletes it itself at the end.
    vigtest::WriteBytes(m_dir + L"\\..\\RES407.DLL", "MZ");
    // A relative name is looked up in the profile's folder; a module elsewhere does not count.
    EXPECT_EQ(Choose(0x0409), L"ENU");
    // DEU matches the language, but RES407.DLL lies one level too high, so the 1033 retry supplies
    // ENU.
    EXPECT_EQ(Choose(0x0407), L"ENU");
    ::DeleteFileW((m_dir + L"\\..\\RES407.DLL").c_str());
}

TEST_F(LanguageSectionTest, BufferTooSmallReportsTheBytesNeeded)
{
    WriteFrenchProfile();
    // "FRC" and its terminator are four characters, hence 8 bytes. A size of 7 is one byte short
    // and must fail just as 0 does, and the needed size comes back through the same parameter.
    struct Case {
        DWORD size;
        int result;
        DWORD sizeAfter;
    } cases[] = {
        {0, vig::kLanguageBufferTooSmall, 8},
        {6, vig::kLanguageBufferTooSmall, 8},
        {7, vig::kLanguageBufferTooSmall, 8},
        {8, 3, 8},
    };
    for (const Case& c : cases) {
        // No terminator and no zeros here, so a stray write to the first character is visible
        // after a refused call.
        wchar_t section[8] = {L'x', L'x', L'x', L'x', L'x', L'x', L'x', L'x'};
        DWORD size = c.size;
        EXPECT_EQ(vig::GetLanguageSection(section, &size, Profile().c_str(), kFrenchCanada), c.result) << c.size;
        EXPECT_EQ(size, c.sizeAfter) << c.size;
        if (c.result < 0) {
            EXPECT_EQ(section[0], L'x') << "nothing written";
        }
    }
}

TEST_F(LanguageSectionTest, BadArgumentsAndUnreadableSections)
{
    // The profile is valid at first, so each refusal down to the missing file comes from the one
    // argument that was spoiled.
    WriteFrenchProfile();
    wchar_t section[32] = {};
    DWORD size = sizeof section;
    EXPECT_EQ(vig::GetLanguageSection(nullptr, &size, Profile().c_str()), vig::kLanguageBadArgument);
    EXPECT_EQ(vig::GetLanguageSection(section, nullptr, Profile().c_str()), vig::kLanguageBadArgument);
    EXPECT_EQ(vig::GetLanguageSection(section, &size, nullptr), vig::kLanguageBadArgument);
    EXPECT_EQ(vig::GetLanguageSection(section, &size, L""), vig::kLanguageBadArgument);
    EXPECT_EQ(vig::GetLanguageSection(section, &size, (m_dir + L"\\MISSING.INI").c_str()),
              vig::kLanguageBadArgument);
    // A profile without [Language] and, below, one with an empty [Language] both count as a bad
    // argument, even though an [ENU] section is there.
    vigtest::WriteBytes(Profile(), "[ENU]\r\nResDll=RES409.DLL\r\n");
    EXPECT_EQ(vig::GetLanguageSection(section, &size, Profile().c_str()), vig::kLanguageBadArgument);
    vigtest::WriteBytes(Profile(), "[Language]\r\n[ENU]\r\nResDll=RES409.DLL\r\n");
    EXPECT_EQ(vig::GetLanguageSection(section, &size, Profile().c_str()), vig::kLanguageBadArgument);
}

TEST_F(LanguageSectionTest, LongTableIsReadWhole)
{
    // Far beyond the first 260-byte read: the English entry comes last.
    std::string profile = "[Language]\r\n";
    // Each line is stored as 39 characters and a terminator, as the blanks around the equals sign
    // are dropped. 300 lines make 12000 characters, and the ENU line adds 11. Primary 7F matches
    // no language asked for here.
    for (int i = 0; i < 300; ++i) profile += "L" + std::to_string(1000 + i) + " = 7F, 01, padding to make it longer\r\n";
    profile += "ENU = 09, 01\r\n[ENU]\r\nResDll = RES409.DLL\r\n";
    vigtest::WriteBytes(Profile(), profile);
    vigtest::WriteBytes(m_dir + L"\\RES409.DLL", "MZ");
    EXPECT_EQ(Choose(kJapanese), L"ENU");

    std::wstring text;
    ASSERT_TRUE(vig::ReadLanguageTableText(Profile(), text));
    EXPECT_GT(text.size(), 10000u);
    // "ENU=09, 01" is 10 characters plus its NUL. The text must end there, without the second NUL
    // that closes the platform's list.
    EXPECT_EQ(text.substr(text.size() - 11), std::wstring(L"ENU=09, 01") + L'\0') << "ends with the last line";
}

TEST_F(LanguageSectionTest, SectionLengthsAroundTheReadSteps)
{
    // The module is written once, since only the profile changes from one length to the next.
    vigtest::WriteBytes(m_dir + L"\\RES409.DLL", "MZ");
    // Lines sized so that the section fills each read buffer (130, 260 characters) exactly, minus one,
    // and plus one.
    for (std::size_t total : {127u, 128u, 129u, 130u, 257u, 258u, 259u, 260u}) {
        // "ENU=9,1" + NUL + "P=" + padding + NUL: the platform returns them NUL-separated.
        const std::size_t padding = total - 8 - 3;
        // For a total of 130 the padding is 119: 8 for the ENU line with its NUL, 2 for "P=", 119
        // digits and a last NUL.
        const std::string profile =
            "[Language]\r\nENU=9,1\r\nP=" + std::string(padding, '7') + "\r\n[ENU]\r\nResDll=RES409.DLL\r\n";
        vigtest::WriteBytes(Profile(), profile);
        std::wstring text;
        ASSERT_TRUE(vig::ReadLanguageTableText(Profile(), text)) << total;
        // A section read that fills its buffer to within two characters may be whole or cut.
        // Totals 128 and 258 are those cases for buffers of 130 and 260, so a reader that stopped
        // too early or grew wrongly would miss the exact size.
        EXPECT_EQ(text.size(), total) << total;
        EXPECT_EQ(Choose(0x0409), L"ENU") << total;
    }
}

TEST_F(LanguageSectionTest, DefaultIsTheUsersLanguageAndTheStringFormAgrees)
{
    WriteFrenchProfile();
    // Comparing with the explicit user language, instead of a fixed name, keeps the test
    // independent of the machine's locale.
    EXPECT_EQ(Choose(0), Choose(::GetUserDefaultLangID()));
    std::wstring section;
    ASSERT_TRUE(vig::GetLanguageSection(Profile(), section, kFrenchBelgium));
    EXPECT_EQ(section, L"FRA");
    // The string still holds FRA at this point, so the emptiness check proves that a failed call
    // clears it.
    EXPECT_FALSE(vig::GetLanguageSection(m_dir + L"\\MISSING.INI", section));
    EXPECT_TRUE(section.empty());
}

} // namespace
