/*
 * Tests SetRegDefaultValue, which copies notification defaults from a model's section of an INI
 * profile into a registry key and its Notify subkey, and the parser of the ITEM lines. The fixture
 * gives each registry test an empty key and a profile path in a fresh folder. A test writes the
 * profile first, then runs the fill and reads the registry back through separate helpers. The
 * parser test at the end needs neither registry nor files.
 */
#include "registry/NotifyDefaults.h"
#include "registry/RegDefaults.h"

#include "RegistryValues.h"
#include "TestFiles.h"
#include "portable/Text.h"
#include "win/WinText.h"

#include <gtest/gtest.h>

#include <cwchar>

using namespace vigtest;

namespace {

constexpr wchar_t kKey[] = L"Software\\NORVA\\VIG3\\VIGData\\NVLTarget\\P0000000000000000";
const std::wstring kNotify = std::wstring(kKey) + L"\\Notify";

class RegDefaultsTest : public testing::Test {
protected:
    void SetUp() override
    {
        DeleteTree(L"Software\\NORVA\\VIG3\\VIGData");
        CreateKey(kKey);
        m_profile = FreshTempDir(L"vigregdefaults") + L"\\PXS100.INI";
    }
    void TearDown() override { DeleteTree(L"Software\\NORVA\\VIG3\\VIGData"); }
    void Profile(const std::string& modelLines)
    {
        // The lines go between two other sections, so each needs its own line end or the next
        // header would join it. ITEM999 in the last section shows up in the registry if a read
        // runs on past the model's section.
        WriteBytes(m_profile, "[Language]\r\n409=ENU\r\n[PX-S100]\r\n" + modelLines + "[Other]\r\nITEM999=1\r\n");
    }
    int Fill(const std::wstring& key = kKey) { return vig::SetRegDefaultValue(m_profile, L"PX-S100", key); }
    std::wstring m_profile;
};

TEST_F(RegDefaultsTest, NotifyDefaultsComeFromTheModelSectionAndUserChoicesSurvive)
{
    Profile("SoundNotifyEnable=1\r\nTrayIconEnable=1\r\nITEMNUM=2\r\nITEM012=1\r\nITEM011=0\r\n");
    ASSERT_EQ(Fill(), vig::kRegDefaultsDone);
    EXPECT_EQ(ReadDword(kKey, L"SoundNotifyEnable"), 1u);
    EXPECT_EQ(ReadDword(kKey, L"TrayIconEnable"), 1u);
    EXPECT_EQ(ReadDword(kKey, L"TrayIconSelected"), 0u);
    EXPECT_EQ(ReadDword(kNotify, L"012"), 1u);
    EXPECT_EQ(ReadDword(kNotify, L"011"), 0u);
    EXPECT_EQ(ReadDword(kNotify, L"999"), std::nullopt);

    // The user turns the pop-up for 012 and the sound off and loses 011.
    WriteDword(kNotify, L"012", 0);
    DeleteValue(kNotify, L"011");
    WriteDword(kKey, L"SoundNotifyEnable", 0);
    // With the profile unchanged, the item the user set to 0 keeps its 0 although the profile says
    // 1, the deleted item comes back with the profile's 0, and the sound switch returns to 1.
    ASSERT_EQ(Fill(), vig::kRegDefaultsDone);
    EXPECT_EQ(ReadDword(kNotify, L"012"), 0u);
    EXPECT_EQ(ReadDword(kNotify, L"011"), 0u);
    EXPECT_EQ(ReadDword(kKey, L"SoundNotifyEnable"), 1u) << "the three switches are overwritten";
}

TEST_F(RegDefaultsTest, ANewNotifyKeyTakesEveryItem)
{
    Profile("ITEMNUM=4\r\nITEM012=1\r\nITEM011=1\r\nITEM009=1\r\nITEM501=0\r\n");
    ASSERT_EQ(Fill(), vig::kRegDefaultsDone);
    for (const wchar_t* name : {L"012", L"011", L"009"}) EXPECT_EQ(ReadDword(kNotify, name), 1u);
    EXPECT_EQ(ReadDword(kNotify, L"501"), 0u);
}

TEST_F(RegDefaultsTest, ItemNumLimitsTheItemsTaken)
{
    // Two items are given and one is allowed, so the first in file order is taken and 501 gets no
    // value.
    Profile("ITEMNUM=1\r\nITEM009=1\r\nITEM501=1\r\n");
    ASSERT_EQ(Fill(), vig::kRegDefaultsDone);
    EXPECT_EQ(ReadDword(kNotify, L"009"), 1u);
    EXPECT_EQ(ReadDword(kNotify, L"501"), std::nullopt);
}

TEST_F(RegDefaultsTest, FailuresGiveTheirCodes)
{
    struct Case {
        const char* what;
        std::string modelLines;
        int result;
    } cases[] = {
        {"no ITEMNUM", "SoundNotifyEnable=1\r\nITEM012=1\r\n", 4},
        {"ITEMNUM 0", "SoundNotifyEnable=1\r\nITEMNUM=0\r\nITEM012=1\r\n", 4},
        {"ITEMNUM negative", "SoundNotifyEnable=1\r\nITEMNUM=-2\r\nITEM012=1\r\n", 4},
        {"more items wanted than given", "SoundNotifyEnable=1\r\nITEMNUM=5\r\nITEM012=1\r\n", 0},
    };
    for (const Case& c : cases) {
        // A fresh key keeps a SoundNotifyEnable from the case before from satisfying the check
        // below, which expects the switch even when the item count is refused with 4.
        DeleteTree(kKey);
        CreateKey(kKey);
        Profile(c.modelLines);
        EXPECT_EQ(Fill(), c.result) << c.what;
        EXPECT_EQ(ReadDword(kKey, L"SoundNotifyEnable"), 1u) << c.what;
    }
    EXPECT_EQ(Fill(std::wstring(kKey) + L"\\Missing"), vig::kRegDefaultsKeyNotOpened);
    EXPECT_EQ(Fill(L""), vig::kRegDefaultsKeyNotOpened);
    EXPECT_FALSE(KeyExists(std::wstring(kKey) + L"\\Missing"));
}

// The section is read into 32,767 characters; one that fills them may have been cut and is refused.
TEST_F(RegDefaultsTest, ASectionThatFillsTheBufferIsRefused)
{
    // 32,767 less 2 is 32,765, the first length refused here; 32,764 is still accepted.
    for (const auto& [length, result] : {std::pair{32764, 0}, std::pair{32765, 4}, std::pair{40000, 4}}) {
        // Every line counts with its terminator.
        std::string lines = "ITEMNUM=1\r\nITEM012=1\r\n";
        int total = 10 + 10;
        for (int i = 0; total < length; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "PAD%05d=", i);
            const int room = length - total - 10; // what this line may use beyond its key and terminator
            // Lines of 110 characters are added until at most 210 remain, then one line takes
            // exactly the rest. For 32,764 that is 20 for the first two lines, 296 lines of 110
            // and a last one of 184.
            const int value = room > 200 ? 100 : room;
            if (value < 0) break;
            lines += key + std::string(static_cast<std::size_t>(value), 'x') + "\r\n";
            total += 9 + value + 1;
        }
        ASSERT_EQ(total, length);
        DeleteTree(kNotify);
        Profile(lines);
        EXPECT_EQ(Fill(), result) << "section of " << length << " characters";
        EXPECT_EQ(ReadDword(kNotify, L"012").has_value(), result == 0) << length;
    }
}

TEST(NotifyDefaults, ParsesItemLines)
{
    // ITEM may follow other letters and be in lower case, but exactly three digits must come after
    // it. A value without a number counts as 0 and -1 wraps to 4294967295, while 4294967296 and
    // -2147483649 are out of range and drop their line. An empty line ends the list, and the last
    // line may lack its terminator.
    struct Case {
        const char* section; // lines separated by '|', each ending in one
        std::size_t count;
        const char* expected; // "name=value;" per item
    } cases[] = {
        {"ITEM012=1|ITEM011=0|", 5, "012=1;011=0;"},
        {"ITEMNUM=2|", 5, ""},
        {"item009=1|", 5, "009=1;"},
        {"XITEM501=1|", 5, "501=1;"},
        {"ITEM5012=1|ITEM01=1|ITEM01A=1|", 5, ""},
        {"ITEMITEM012=3|", 5, "012=3;"},
        {"ITEM012=|ITEM011=abc|ITEM010= 7|", 5, "012=0;011=0;010=7;"},
        {"ITEM012=-1|", 5, "012=4294967295;"},
        {"ITEM012=4294967295|ITEM011=4294967296|ITEM010=-2147483649|", 5, "012=4294967295;"},
        {"ITEM012=1||ITEM011=1|", 5, "012=1;"},
        {"ITEM012=1|ITEM011=1|", 1, "012=1;"},
        {"ITEM012=1", 5, "012=1;"},
        {"", 5, ""},
    };
    for (const Case& c : cases) {
        // A real NUL in the literal would end the C string early, so '|' stands for it until the
        // text is UTF-16.
        std::u16string section = vig::U16(c.section);
        for (char16_t& ch : section)
            if (ch == u'|') ch = u'\0';
        std::string got;
        for (const vig::NotifyDefault& item : vig::ParseNotifyDefaults(section, c.count)) {
            for (char16_t ch : item.name) got.push_back(static_cast<char>(ch));
            got += "=" + std::to_string(item.value) + ";";
        }
        EXPECT_EQ(got, c.expected) << c.section;
    }
}

} // namespace
