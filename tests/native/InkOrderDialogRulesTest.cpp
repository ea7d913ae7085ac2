// The ink-order dialog's rules without windows: the readers of the reminder's texts (ink-remain
// text, ink and notify codes), the main message's template, buttons and text order by mode, kind
// and style, the cartridge list, the buttons and headline by mode, what remind-me-later stores,
// and the message kind.

#include "order/portable/InkOrderDialogRules.h"
#include "order/portable/MainMessage.h"
#include "order/portable/ReminderTexts.h"
#include "window/portable/InkOrderGauge.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace vig::order;

// Runs the ink-order dialog's rules over tables of cases, each row holding the input first and the
// expected answer after it. The rules form a path: texts are read into levels and codes, then
// mode, kind and style choose a template and the order of its texts, and filling puts those texts
// into the template. The mode also decides the buttons, the headline and the level that
// remind-me-later stores. The tests share no state, so their order does not matter.
TEST(InkRemainText, PairsGiveLevelsAndTheLettersTheirMarks)
{
    struct Case {
        const wchar_t* text;
        std::vector<int> levels;
    };
    // Two characters make one entry, read as hex unless they are a letter mark: "64NA0a" is 6 * 16
    // + 4 = 100, then NA = 255, then 0a = 10. Marks ignore case, so "we" gives 254 and "ci" 253.
    // NX is no mark and N is no hex digit, so it gives 0.
    const Case cases[] = {
        {L"64NA0a", {100, 255, 10}},
        {L"", {}},
        {L"na", {255}},
        {L"REweCIci", {254, 254, 253, 253}},
        {L"Re", {254}},
        {L"FF00", {255, 0}},
        {L"G5", {0}},                                              // an invalid first digit gives 0
        {L"5G", {5}},                                              // an invalid second digit leaves the first
        {L"14151617181920", {0x14, 0x15, 0x16, 0x17, 0x18, 0x19}}, // at most six
        {L"141", {0x14}},                                          // a lone character is not a pair
        {L"NX", {0}},
        {L"\u00ff\u00ff", {0}},
    };
    for (const Case& c : cases) {
        const InkRemainLevels read = ReadInkRemainText(c.text);
        // ASSERT, because the loops below index by the expected count.
        ASSERT_EQ(read.count, c.levels.size()) << testing::PrintToString(std::wstring(c.text));
        for (std::size_t i = 0; i < c.levels.size(); ++i) EXPECT_EQ(read.levels[i], c.levels[i]) << i;
        // Slots past the count must hold 0 and no leftovers.
        for (std::size_t i = c.levels.size(); i < kReminderInks; ++i) EXPECT_EQ(read.levels[i], 0) << i;
    }
}

TEST(TwoDigitCodes, DecimalPairsAtMostSix)
{
    struct Case {
        const wchar_t* text;
        std::vector<int> codes;
    };
    // These pairs are decimal, unlike the ink levels: in "0A" the A is no digit, so the 0 before
    // it stands, where hex would give 10. In "99x1" the bad first digit makes the second pair 0,
    // but the pair still uses a place.
    const Case cases[] = {
        {L"010203040506", {1, 2, 3, 4, 5, 6}},
        {L"01020304050607", {1, 2, 3, 4, 5, 6}},
        {L"", {}},
        {L"1", {}},
        {L"99x1", {99, 0}},
        {L"7x", {7}},
        {L"0A", {0}},
    };
    for (const Case& c : cases) {
        const TwoDigitCodes read = ReadTwoDigitCodes(c.text);
        ASSERT_EQ(read.count, c.codes.size()) << testing::PrintToString(std::wstring(c.text));
        for (std::size_t i = 0; i < c.codes.size(); ++i) EXPECT_EQ(read.codes[i], c.codes[i]) << i;
    }
}

TEST(ReminderTexts, LevelsAndCodesWrittenBack)
{
    const std::uint8_t levels[] = {100, 255, 10, 0};
    EXPECT_EQ(LevelsText(levels, 4), L"64FF0A00");
    const int codes[] = {1, 12, 0, 123};
    // Codes are padded to two digits but not cut: 1, 12, 0 and 123 give 01, 12, 00 and 123. A code
    // above 99 breaks the pairs, so ReadTwoDigitCodes would not give it back.
    EXPECT_EQ(CodesText(codes, 4), L"011200123");
    // 255 is written as FF and not as the mark NA; the reader turns both into 255.
    const InkRemainLevels again = ReadInkRemainText(LevelsText(levels, 4));
    EXPECT_EQ(again.count, 4u);
    EXPECT_EQ(again.levels[1], 255);
}

TEST(MainMessage, StyleIsOneOrThree)
{
    EXPECT_EQ(ReadMessageStyle(L"1"), 1);
    EXPECT_EQ(ReadMessageStyle(L"3"), 3);
    EXPECT_EQ(ReadMessageStyle(L" 3"), 3);
    EXPECT_EQ(ReadMessageStyle(L"2"), std::nullopt);
    EXPECT_EQ(ReadMessageStyle(L""), std::nullopt);
    EXPECT_EQ(ReadMessageStyle(L"x1"), std::nullopt);
    EXPECT_EQ(ReadMessageStyle(L"000000001"), std::nullopt) << "only eight characters are read: 0";
    EXPECT_EQ(ReadMessageStyle(L"00000001"), 1);
}

TEST(MainMessage, TemplatesButtonsAndTextOrderByModeKindAndStyle)
{
    constexpr auto W = MessageText::WhereToBuy;
    constexpr auto C = MessageText::Cartridges;
    constexpr auto P = MessageText::Printer;
    constexpr auto R = MessageText::RemindLater;
    struct Case {
        int mode, kind, style;
        const wchar_t* custom;
        unsigned id;
        bool remind;
        std::vector<MessageText> texts;
    };
    // The template number is 31250 for kind 1 or 31600 for kind 0, plus the mode minus 3: mode 6
    // with kind 0 gives 31600 + 3 = 31603. The style changes only the texts: with kind 0, style 1
    // includes the printer's name and style 3 leaves it out. Their order matters because the
    // template's %s marks are filled one after another.
    const Case cases[] = {
        {3, 1, 1, L"Custom_MsgMenu", 31250, false, {W, C}},    {3, 1, 3, L"Custom_MsgMenu", 31250, false, {W, C}},
        {3, 0, 1, L"Custom_MsgMenu", 31600, false, {W, P}},    {3, 0, 3, L"Custom_MsgMenu", 31600, false, {W}},
        {4, 1, 1, L"Custom_Msg20", 31251, true, {W, C, R}},    {5, 1, 3, L"Custom_Msg10", 31252, true, {C, W, R}},
        {6, 0, 1, L"Custom_Msg05", 31603, true, {C, W, P, R}}, {4, 0, 3, L"Custom_Msg20", 31601, true, {C, W, R}},
        {5, 0, 1, L"Custom_Msg10", 31602, true, {C, W, P, R}}, {7, 1, 1, L"Custom_Msg00", 31254, false, {W, C}},
        {7, 1, 3, L"Custom_Msg00", 31254, false, {C, W}},      {7, 0, 1, L"Custom_Msg00", 31604, false, {C, W, P}},
        {7, 0, 3, L"Custom_Msg00", 31604, false, {C, W}},
    };
    for (const Case& c : cases) {
        const std::optional<MessageChoice> choice = ChooseMainMessage(c.mode, c.kind, c.style);
        ASSERT_TRUE(choice.has_value()) << c.mode << " " << c.kind << " " << c.style;
        EXPECT_EQ(std::wstring(choice->customValue), c.custom);
        EXPECT_EQ(choice->templateId, c.id);
        EXPECT_EQ(choice->remindLater, c.remind);
        EXPECT_EQ(choice->texts, c.texts) << c.mode << " " << c.kind << " " << c.style;
    }
    // Each row has one value out of range: modes run from 3 to 7, kinds are 0 and 1, styles 1 and
    // 3. The answer is then no choice at all, not a default message.
    for (const auto& [mode, kind, style] :
         std::vector<std::array<int, 3>>{{2, 1, 1}, {8, 1, 1}, {4, 2, 1}, {4, -1, 3}, {4, 1, 2}, {4, 0, 0}})
        EXPECT_FALSE(ChooseMainMessage(mode, kind, style).has_value()) << mode << " " << kind << " " << style;
}

TEST(MainMessage, TemplatesTakeOnlyTheirTextsInOrder)
{
    const MessageTexts texts{L"Buy Ink", L"\r\nNV-61 Black\r\n", L"NORVA PX-S100", L"Remind Me Later"};
    using enum MessageText;
    struct Case {
        const wchar_t* pattern;
        std::vector<MessageText> order;
        const wchar_t* filled;
    };
    // Each %s takes the next text of the order. One without a text left gives nothing, but the
    // blanks around it stay. %d vanishes too, while %n, %x, %p, %5s and a lone last % are copied
    // as they stand, and %% becomes one %.
    const Case cases[] = {
        {L"Click %s:%sor %s.",
         {WhereToBuy, Cartridges, RemindLater},
         L"Click Buy Ink:\r\nNV-61 Black\r\nor Remind Me Later."},
        {L"%s low:%s for %s, %s",
         {Cartridges, WhereToBuy, Printer, RemindLater},
         L"\r\nNV-61 Black\r\n low:Buy Ink for NORVA PX-S100, Remind Me Later"},
        // A template that asks for more than its table gives, or for numbers or printf's own
        // conversions, gets nothing for them: no argument is ever read past the table's.
        {L"%s %s %s %s", {WhereToBuy}, L"Buy Ink   "},
        {L"%d%n%x%p %5s 100%% %", {WhereToBuy}, L"%n%x%p %5s 100% %"},
        {L"%s", {}, L""},
        {L"", {WhereToBuy, Cartridges}, L""},
    };
    for (const Case& c : cases) EXPECT_EQ(FillMainMessage(c.pattern, c.order, texts), c.filled) << c.pattern;
    // A long template is cut at kMainMessageChars characters.
    const std::wstring longer = FillMainMessage(std::wstring(5000, L'x'), {}, texts);
    EXPECT_EQ(longer.size(), kMainMessageChars);
}

TEST(MainMessage, CartridgeListNamesTheInksBelowTheBorderOrEmpty)
{
    const std::array<CartridgeEntry, kReminderInks> entries{{
        {L"Black NV-61", L"Photo"},
        {L"Cyan NV-62", L"Line one\r\nLine two"},
        {L"Magenta NV-63", L""},
        {L"Yellow NV-64", L"Y"},
        {L"", L"none"},
        {L"Light Magenta NV-66", L"LM"},
    }};
    const std::array<bool, kReminderInks> flags{true, true, true, false, true, false};
    const std::array<std::uint8_t, kReminderInks> levels{9, 50, 0, 3, 0, 255};
    // Border 10 lists the inks at 9, 0 and 3. Magenta's flag is set but its second text is empty,
    // so no blank trails the name; yellow's flag is off, so its Y is left out. The fifth ink is at
    // 0 too, but it has no name and is passed over.
    EXPECT_EQ(CartridgeList(levels, 10, entries, flags), L"\r\nBlack NV-61 Photo\r\nMagenta NV-63\r\nYellow NV-64\r\n");
    // "MENU" uses 100: every ink with a level is listed, an unknown one (255) is not.
    EXPECT_EQ(CartridgeList(levels, 100, entries, flags),
              L"\r\nBlack NV-61 Photo\r\nCyan NV-62 Line one\r\nLine two\r\nMagenta NV-63\r\nYellow NV-64\r\n");
    // With no ink below the border the leading line break remains, so the result is not an empty
    // text.
    EXPECT_EQ(CartridgeList({50, 50, 50, 50, 50, 50}, 20, entries, flags), L"\r\n");
}

TEST(InkOrderDialogRules, ButtonsAndHeadlinesByMode)
{
    struct Case {
        int mode;
        bool buy, remind, cancel;
        unsigned headline, fallback;
    };
    // Remind-me-later belongs to modes 4 to 6, a headline to modes 4 to 7. A headline of 0 in a
    // row means that none is expected.
    const Case cases[] = {
        {3, true, false, true, 0, 0},      {4, true, true, true, 3600, 3555},  {5, true, true, true, 3600, 3555},
        {6, true, true, true, 3600, 3555}, {7, true, false, true, 3599, 3524}, {2, false, false, false, 0, 0},
        {8, false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        const DialogButtons buttons = ButtonsOfMode(c.mode);
        EXPECT_EQ(buttons.buyNow, c.buy) << c.mode;
        EXPECT_EQ(buttons.remindLater, c.remind) << c.mode;
        EXPECT_EQ(buttons.cancel, c.cancel) << c.mode;
        const std::optional<HeadlineStrings> headline = HeadlineOfMode(c.mode);
        EXPECT_EQ(headline.has_value(), c.headline != 0) << c.mode;
        if (headline) {
            EXPECT_EQ(headline->id, c.headline);
            EXPECT_EQ(headline->fallbackId, c.fallback);
        }
    }
}

TEST(InkOrderDialogRules, RemindLaterStoresTheNextLowerBorder)
{
    const InkOrderBorders defaults;
    // The stored level is the border one step below the mode's own: with 20, 10, 5, 0, mode 4
    // gives 10 and mode 6 gives 0. It comes from the borders passed in, so a last border of 1
    // makes mode 6 give 1. Modes 3 and 7 have no such button and give no value.
    EXPECT_EQ(RemindLaterLevel(4, defaults), 10u);
    EXPECT_EQ(RemindLaterLevel(5, defaults), 5u);
    EXPECT_EQ(RemindLaterLevel(6, defaults), 0u);
    EXPECT_EQ(RemindLaterLevel(3, defaults), std::nullopt);
    EXPECT_EQ(RemindLaterLevel(7, defaults), std::nullopt);
    EXPECT_EQ(RemindLaterLevel(5, InkOrderBorders{{30, 15, 5, 1}}), 5u);
    EXPECT_EQ(RemindLaterLevel(6, InkOrderBorders{{30, 15, 5, 1}}), 1u);
}

TEST(InkOrderDialogRules, MessageKindAndItsName)
{
    // A first argument of 0 or 1 stands whatever the second says. 2 leaves the choice to the
    // second, where a number other than 1, such as 7, gives 0.
    EXPECT_EQ(SettleMessageKind(2, 1), 1);
    EXPECT_EQ(SettleMessageKind(2, 0), 0);
    EXPECT_EQ(SettleMessageKind(2, 7), 0);
    EXPECT_EQ(SettleMessageKind(1, 0), 1);
    EXPECT_EQ(SettleMessageKind(0, 1), 0);
    EXPECT_STREQ(MessageKindName(1), L"ENABLE");
    EXPECT_STREQ(MessageKindName(0), L"DISABLE");
    EXPECT_STREQ(MessageKindName(2), L"UNKNOWN");
}

TEST(InkOrderGauge, LevelsGiveTheirMeterCommands)
{
    struct Case {
        int level;
        bool refreshed;
        int command, shown, state, flag;
    };
    // Without a refresh the level is ignored and the command is 18 at 100. Otherwise 20 and up
    // gives 14, 1 to 19 gives 15 and 0 gives 16. The letters' levels 253 to 255 also give 18, and
    // the flag tells 253 from the other two.
    const Case cases[] = {
        {100, true, 14, 100, 0, 0}, {20, true, 14, 20, 0, 0},   {19, true, 15, 19, 1, 0},    {15, true, 15, 15, 1, 0},
        {1, true, 15, 1, 1, 0},     {0, true, 16, 0, 0, 0},     {253, true, 18, 100, 1, 0},  {254, true, 18, 100, 1, 1},
        {255, true, 18, 100, 1, 1}, {101, true, 14, 101, 0, 0}, // the meter clamps it
        {50, false, 18, 100, 1, 0}, {0, false, 18, 100, 1, 0},  {255, false, 18, 100, 1, 0},
    };
    for (const Case& c : cases) {
        const vig::InkOrderGaugeCommand command = vig::InkOrderGaugeOf(static_cast<std::uint8_t>(c.level), c.refreshed);
        EXPECT_EQ(command.command, c.command) << c.level << (c.refreshed ? "" : " not refreshed");
        EXPECT_EQ(command.level, c.shown) << c.level;
        EXPECT_EQ(command.state, c.state) << c.level;
        EXPECT_EQ(command.flag, c.flag) << c.level;
    }
}

} // namespace
