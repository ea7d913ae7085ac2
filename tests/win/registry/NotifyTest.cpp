/*
 * Registry values written by the tests are turned into pop-up and sound flags, and the flags are
 * compared with what the user's settings call for. The decision takes two steps: the printer name,
 * or the port when that name is empty, leads to a key through its "Name" value, then
 * "SoundNotifyEnable" and the "Notify" sub-key below that key decide. The item test reads notify
 * items from this program's own strings through an index that the callee moves on, so the order of
 * those calls matters.
 */
#include "registry/NotifyDecision.h"
#include "registry/NotifyItemList.h"

#include "PrinterKeyValues.h"
#include "RegistryValues.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vigtest;

namespace {

constexpr wchar_t kVigData[] = L"Software\\NORVA\\VIG3\\VIGData";
const std::wstring kKey = std::wstring(kLocalList) + L"\\P0000000000000000";
const std::wstring kNetKey = std::wstring(kNetworkList) + L"\\P0000000000000000";

class NotifyDecisionTest : public testing::Test {
protected:
    void SetUp() override { DeleteTree(kVigData); }
    void TearDown() override { DeleteTree(kVigData); }
};

TEST_F(NotifyDecisionTest, PopupAndSoundFollowTheUsersChoices)
{
    struct Case {
        const char* what;
        std::optional<DWORD> soundEnable; // "SoundNotifyEnable"
        const wchar_t* notify;   // the one "Notify" value; null: no "Notify" sub-key
        DWORD notifyValue;
        int status;
        int result;
        DWORD popup;
        DWORD sound;
    } cases[] = {
        {"pop-up and sound", 1, L"012", 1, 12, 0, 1, 1},
        {"value missing", 1, L"011", 1, 12, 0, 0, 0},
        {"sound off", 0, L"012", 1, 12, 0, 1, 0},
        {"sound value missing", std::nullopt, L"012", 1, 12, 0, 1, 0},
        {"pop-up off masks the sound", 1, L"012", 0, 12, 0, 0, 0},
        {"three digits", 1, L"005", 1, 5, 0, 1, 1},
        {"no Notify key: the sound is not masked", 1, nullptr, 0, 12, 1, 0, 1},
        {"no Notify key, sound off", 0, nullptr, 0, 12, 1, 0, 0},
    };
    // The tree is rebuilt per case because a "Notify" value left by an earlier one would change
    // the outcome: the "012" of the first case would turn on the pop-up of "value missing".
    for (const Case& c : cases) {
        DeleteTree(kVigData);
        WriteString(kKey, L"Name", L"NORVA PX-S100");
        if (c.soundEnable) WriteDword(kKey, L"SoundNotifyEnable", *c.soundEnable);
        if (c.notify) WriteDword(kKey + L"\\Notify", c.notify, c.notifyValue);
        DWORD popup = 77, sound = 77;
        // The status picks the value by its three digits: 12 reads "012" and 5 reads "005". With
        // just "011" present, status 12 gives neither pop-up nor sound, yet the result is still 0.
        EXPECT_EQ(vig::DecideNotification(L"norva px-s100", L"USB001", c.status, popup, sound), c.result) << c.what;
        EXPECT_EQ(popup, c.popup) << c.what;
        EXPECT_EQ(sound, c.sound) << c.what;
    }
    DWORD popup = 77, sound = 77;
    EXPECT_EQ(vig::DecideNotification(L"Unknown", L"", 12, popup, sound), 1) << "no printer key";
    EXPECT_EQ(popup + sound, 0u);
}

TEST_F(NotifyDecisionTest, APortNamesTheKeyWhenThePrinterNameIsEmpty)
{
    WriteString(kNetKey, L"Name", L"192.168.0.5");
    WriteDword(kNetKey, L"SoundNotifyEnable", 1);
    WriteDword(kNetKey + L"\\Notify", L"009", 1);
    DWORD popup = 0, sound = 0;
    EXPECT_EQ(vig::DecideNotification(L"", L"192.168.0.5", 9, popup, sound), 0);
    EXPECT_EQ(popup, 1u);
    EXPECT_EQ(sound, 1u);
}

TEST(NotifyItemList, GivesEachItemThenStartsOver)
{
    const HMODULE strings = ::GetModuleHandleW(nullptr); // this program carries the strings
    struct Expected {
        int result;
        const wchar_t* text;
        int status;
    } expected[] = {
        {0, L"Paper jam", 12},
        {0, L"Out of paper", 11},
        {0, L"Ink low", 9},
        {0, L"Cover open", 501},
        {0, nullptr, 0},  // 260 characters: the longest text taken
        {-1, L"", 0},     // 261 characters
        {1, L"", 0},      // past the last item
        {0, L"Paper jam", 12},
    };
    int index = 0;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // The old text and -5 must be replaced even when the call fails or runs out of items.
        std::wstring text = L"old";
        int status = -5;
        EXPECT_EQ(vig::GetNotifyItem(strings, index, text, status), expected[i].result) << i;
        EXPECT_EQ(text, expected[i].text ? std::wstring(expected[i].text) : std::wstring(259, L'a') + L"z") << i;
        EXPECT_EQ(status, expected[i].status) << i;
    }
    // Eight calls over six items: indexes 0 to 5 are read, the failing one included, then 6 gives
    // 1 and sets the index back to 0, and the last call reads item 0 and leaves 1.
    EXPECT_EQ(index, 1);

    for (int outside : {-1, 6, 1000}) {
        index = outside;
        std::wstring text;
        int status = 0;
        EXPECT_EQ(vig::GetNotifyItem(strings, index, text, status), 1) << outside;
        EXPECT_EQ(index, 0);
    }
    // A module without the strings has no items.
    const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    index = 0;
    std::wstring text;
    int status = 0;
    EXPECT_EQ(vig::GetNotifyItem(kernel, index, text, status), 1);
    EXPECT_EQ(vig::GetNotifyItem(nullptr, index, text, status), 1);
    EXPECT_EQ(vig::NotifyItemStatusNumber(4), 0);
}

} // namespace
