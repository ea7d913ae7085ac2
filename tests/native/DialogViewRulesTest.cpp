// The status window's view rules without windows: the dialog types, the button pair, the title, the
// tips, the stacking, the progress bar and shortened texts.

#include "window/portable/ButtonRules.h"
#include "window/portable/DialogTypeLayout.h"
#include "window/portable/NumberFormat.h"
#include "window/portable/ProgressBarGeometry.h"
#include "window/portable/ShortenedText.h"
#include "window/portable/TipRules.h"
#include "window/portable/ViewStacking.h"
#include "window/portable/WindowTitle.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using vig::ViewSlot;

TEST(DialogTypeLayout, EachTypeShowsEnablesAndModesItsViews)
{
    // One line per type: mode/shown/enabled of status, progress, support, ink tank, button, tip.
    struct Expected {
        int mode;
        bool shown, enabled;
    };
    const struct {
        int type;
        // The position in this array is the view's index in the layout, so a new or moved view
        // needs the same change in each of the four rows.
        Expected views[vig::kViewCount];
    } cases[] = {
        {1, {{1, true, true}, {0, false, false}, {0, true, true}, {1, true, true}, {1, true, true}, {0, false, false}}},
        {2, {{2, true, true}, {0, false, false}, {0, true, true}, {2, true, true}, {2, true, true}, {0, false, false}}},
        {3, {{1, false, false}, {0, true, true}, {0, true, true}, {1, true, true}, {3, false, false}, {0, true, true}}},
        {4, {{1, false, false}, {0, true, false}, {0, true, false}, {4, true, false}, {4, false, false}, {0, true, false}}},
    };
    for (const auto& c : cases) {
        // The layout comes back as a pointer that is null for an unknown type. The ASSERT ends the
        // test there, because the loop below reads through the pointer.
        const vig::DialogTypeLayout* layout = vig::LayoutOfDialogType(c.type);
        ASSERT_NE(layout, nullptr) << c.type;
        for (std::size_t v = 0; v < vig::kViewCount; ++v) {
            EXPECT_EQ(layout->views[v].mode, c.views[v].mode) << "type " << c.type << " view " << v;
            EXPECT_EQ(layout->views[v].shown, c.views[v].shown) << "type " << c.type << " view " << v;
            EXPECT_EQ(layout->views[v].enabled, c.views[v].enabled) << "type " << c.type << " view " << v;
        }
        // Four switches go with the type as a whole rather than with one view. Type 2 is the only
        // one that turns stop into close and keeps the ink dialog, and type 3 the only one that
        // leaves the default button without focus.
        EXPECT_EQ(layout->buttonsFollowStatus, c.type <= 2) << c.type;
        EXPECT_EQ(layout->stopBecomesClose, c.type == 2) << c.type;
        EXPECT_EQ(layout->keepsInkDialog, c.type == 2) << c.type;
        EXPECT_EQ(layout->focusesDefaultButton, c.type != 3) << c.type;
    }
    // The types run from 1 to 4, so 0 and 5 are the nearest values on either side that have no
    // layout.
    EXPECT_EQ(vig::LayoutOfDialogType(0), nullptr);
    EXPECT_EQ(vig::LayoutOfDialogType(5), nullptr);
}

// In type 2 the main buttons 1601 and 1612 become 1600, and 1606 does so only when a reset command
// exists. Type 1 keeps them all, and the sub button passes through unchanged in both types.
TEST(ButtonRules, TheDetailLayoutTurnsStopsIntoClose)
{
    const struct {
        const char* what;
        int type, main, sub;
        bool reset;
        int shownMain, shownSub;
    } cases[] = {
        {"stop in the detail layout", 2, 1601, 0, false, 1600, 0},
        {"stop and reset in the detail layout", 2, 1612, 1608, false, 1600, 1608},
        {"ink cancel with a reset command", 2, 1606, 0, true, 1600, 0},
        {"ink cancel without one stays", 2, 1606, 0, false, 1606, 0},
        {"stop in the pop-up layout stays", 1, 1601, 0, false, 1601, 0},
        {"stop and reset in the pop-up layout stays", 1, 1612, 0, true, 1612, 0},
        {"ink cancel with reset in the pop-up layout stays", 1, 1606, 0, true, 1606, 0},
        {"discharge paper with offline cancel", 2, 1605, 1614, false, 1605, 1614},
    };
    for (const auto& c : cases) {
        const vig::ButtonPair shown = vig::ButtonsOfStatus(c.type, {c.main, c.sub}, c.reset);
        EXPECT_EQ(shown.main, c.shownMain) << c.what;
        EXPECT_EQ(shown.sub, c.shownSub) << c.what;
    }
    // A change of type replaces less than a new status does: 1601 still becomes 1600 in type 2,
    // but 1612 stays 1612, while ButtonsOfStatus turns it into 1600.
    EXPECT_EQ(vig::MainButtonOnTypeChange(2, 1601), 1600);
    EXPECT_EQ(vig::MainButtonOnTypeChange(2, 1612), 1612);
    EXPECT_EQ(vig::MainButtonOnTypeChange(1, 1601), 1601);
}

// Type 3 joins printer and port and leaves the caption out. The other types put the caption before
// the printer name and fall back to the port only when that name is empty, so no title ends in a
// bare separator.
TEST(WindowTitle, TheTypeChoosesPrinterPortAndCaption)
{
    const struct {
        int type;
        const char16_t *printer, *port, *title;
    } cases[] = {
        {3, u"Office", u"USB001", u"Office - USB001"},
        {3, u"", u"USB001", u"USB001"},
        {1, u"Office", u"USB001", u"Printer Status : Office"},
        {2, u"", u"USB001", u"Printer Status : USB001"},
        {4, u"Office", u"USB001", u"Printer Status : Office"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vig::WindowTitle(c.type, u"Printer Status", c.printer, c.port), c.title) << c.type;
}

TEST(WindowTitle, TheProgressPrefixIsThePercentDone)
{
    // The prefix is done x 100 / total, here 300 / 12 = 25, with a trailing space so that it can
    // stand directly before the title.
    EXPECT_EQ(vig::ProgressTitlePrefix(3, 12), u"(25%) ");
    EXPECT_EQ(vig::ProgressTitlePrefix(0, 12), u"(0%) ");
    EXPECT_EQ(vig::ProgressTitlePrefix(12, 12), u"(100%) ");
    // A total of 0 gives no prefix at all, which also keeps the division from running on zero.
    EXPECT_EQ(vig::ProgressTitlePrefix(5, 0), u"");
    // done x 100 does not overflow 32 bits.
    EXPECT_EQ(vig::ProgressTitlePrefix(0xFFFFFFFFu, 0xFFFFFFFFu), u"(100%) ");
}

TEST(NumberFormat, OnlyNumberInsertsAreFilled)
{
    const struct {
        const char16_t *format, *text;
    } cases[] = {
        {u"Sheet %d of %d", u"Sheet 3 of 12"},
        {u"%u/%lu", u"3/12"},
        {u"100%% %d", u"100% 3"},
        {u"%s and %n stay", u"%s and %n stay"}, // never read as printf inserts
        {u"%d %d %d", u"3 12 "},                // an insert without a number writes nothing
        {u"ends in %", u"ends in %"},
        {u"%02d.%03u", u"03.012"}, // zero-padded widths, as dates are written
        {u"%2d %0d %-2d", u"%2d %0d %-2d"},
        {u"%09d", u"000000003"},
    };
    for (const auto& c : cases) EXPECT_EQ(vig::FormatNumbers(c.format, {3, 12}), c.text);
}

TEST(TipRules, TipsNeedBothStringsAndTheSpecialTipIsHeldApart)
{
    using Strings = std::map<int, std::u16string>;
    // Id 2203 holds the number of tips as text. Tip n then pairs the text at 2300 + n with the
    // help context at 2400 + n, counting n from 0.
    const Strings three = {{2203, u"3"}, {2300, u"a"}, {2301, u"b"}, {2302, u"c"},
                           {2400, u"1"}, {2401, u"2"}, {2402, u"0x1A"}};
    // The map plays the part of the string resources. The reader reports a missing id by returning
    // false and leaves the text alone, so the result and not the text tells whether a string
    // exists.
    const auto build = [](const Strings& strings) {
        return vig::BuildTipList([&](int id, std::u16string& text) {
            const auto found = strings.find(id);
            if (found == strings.end()) return false;
            text = found->second;
            return true;
        });
    };
    vig::TipResources tips = build(three);
    ASSERT_EQ(tips.tips.size(), 3u);
    EXPECT_EQ(tips.tips[2], (vig::TipEntry{2302, 2402}));
    EXPECT_FALSE(tips.special.has_value());

    Strings missing = three;
    // Without its help string the middle tip is left out, but reading goes on: the list closes up
    // and index 1 now holds text id 2302. A position in the list is therefore not an offset from
    // 2300.
    missing.erase(2401);
    tips = build(missing);
    ASSERT_EQ(tips.tips.size(), 2u);
    EXPECT_EQ(tips.tips[0].textId, 2300);
    EXPECT_EQ(tips.tips[1].textId, 2302);

    // With the special pair, the count includes it: only two numbered tips are read.
    Strings special = three;
    // The count stays at 3, and the special pair uses up one of the three. The pair 2302 and 2402
    // is still present but no longer read.
    special[2201] = u"ink low";
    special[2202] = u"7";
    tips = build(special);
    EXPECT_EQ(tips.tips.size(), 2u);
    ASSERT_TRUE(tips.special.has_value());
    EXPECT_EQ(*tips.special, (vig::TipEntry{2201, 2202}));

    EXPECT_TRUE(build({}).tips.empty());
    // A count that is not a number reads as zero tips, although the first pair is complete.
    EXPECT_TRUE(build({{2203, u"junk"}, {2300, u"a"}, {2400, u"1"}}).tips.empty());
    // A huge count stops before the help ids.
    EXPECT_EQ(build({{2203, u"99999"}, {2300, u"a"}, {2400, u"1"}}).tips.size(), 1u);
}

TEST(TipRules, TheNextTipWraps)
{
    // Starting from -1 gives the first tip, so -1 can mean that none was shown yet. An index past
    // the end, such as 5 of 3, also goes back to 0.
    EXPECT_EQ(vig::NextTipIndex(-1, 3), 0);
    EXPECT_EQ(vig::NextTipIndex(0, 3), 1);
    EXPECT_EQ(vig::NextTipIndex(2, 3), 0);
    EXPECT_EQ(vig::NextTipIndex(5, 3), 0);
    // An empty list answers 0 too, so the result is no proof that a tip exists there.
    EXPECT_EQ(vig::NextTipIndex(0, 0), 0);
}

// Hexadecimal is strict: one bad digit, as in 0x1G, makes the whole value 0. Decimal skips leading
// blanks and stops at the first other character, so " 42x" is 42 and "0X1A" is 0. Values too large
// are held at 2147483647.
TEST(TipRules, HelpContextsAreHexadecimalAfter0xElseDecimal)
{
    const struct {
        const char16_t* text;
        int context;
    } cases[] = {
        {u"0x1A", 26}, {u"0x1a", 26}, {u"0xGH", 0}, {u"0x1G", 0}, {u"0x", 0}, {u"26", 26},
        {u"abc", 0},   {u"-5", -5},   {u" 42x", 42}, {u"", 0},   {u"0X1A", 0}, {u"99999999999", 2147483647},
        {u"0xFFFFFFFFFF", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vig::ParseHelpContext(c.text), c.context) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
}

TEST(TipRules, ATipStaysFiveTicksAndTheLastSecondsOfAJobKeepIt)
{
    vig::TipCountdown countdown;
    // The first four ticks only count down from 5. The fifth one asks for the next tip and sets
    // the counter back to 5 at once.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(countdown.Tick(false, 0));
    EXPECT_TRUE(countdown.Tick(false, 0));
    EXPECT_EQ(countdown.Remaining(), 5);
    // The arguments say whether a job runs and how many seconds it has left. Four ticks use up the
    // count, so the next one is where 14 seconds suppress the change and, further down, 15 allow
    // it.
    for (int i = 0; i < 4; ++i) countdown.Tick(true, 14);
    EXPECT_FALSE(countdown.Tick(true, 14)) << "14 seconds left keep the tip";
    EXPECT_EQ(countdown.Remaining(), 5) << "the countdown restarts anyway";
    for (int i = 0; i < 4; ++i) countdown.Tick(true, 15);
    EXPECT_TRUE(countdown.Tick(true, 15));
}

TEST(ViewStacking, ShownViewsStackBelowTheCaption)
{
    const vig::StackedView views[] = {{true, 100}, {false, 50}, {true, 20}, {true, 70}};
    // The first top is border plus caption, 3 + 19 = 22. A hidden view gets the top that the next
    // shown one will have and adds no height, so the second and third both stand at 122.
    const vig::ViewStack stack = vig::StackViews(views, 3, 19);
    EXPECT_EQ(stack.x, 3);
    EXPECT_EQ(stack.tops, (std::vector<int>{22, 122, 122, 142}));
    // The shown heights add up to 100 + 20 + 70 = 190, and the border of 3 comes once more at the
    // bottom.
    EXPECT_EQ(stack.windowHeight, 22 + 190 + 3);
}

TEST(ViewStacking, AWindowLeavingTheScreenMovesUp)
{
    // No value means that the window can stay where it is. Otherwise the new top is screen height
    // less window height, 768 - 300 = 468, but not below 0 when the window is taller than the
    // screen.
    EXPECT_FALSE(vig::TopKeepingOnScreen(100, 300, 768).has_value());
    EXPECT_FALSE(vig::TopKeepingOnScreen(468, 300, 768).has_value()) << "just fits";
    EXPECT_EQ(vig::TopKeepingOnScreen(469, 300, 768), 468);
    EXPECT_EQ(vig::TopKeepingOnScreen(0, 900, 768), 0) << "taller than the screen: the top";
}

TEST(ProgressBarGeometry, TheDonePartGrowsFromItsEdge)
{
    EXPECT_EQ(vig::BarPosition(0, 0, 100, 101), 0);
    EXPECT_EQ(vig::BarPosition(50, 0, 100, 101), 50);
    EXPECT_EQ(vig::BarPosition(100, 0, 100, 101), 100);
    EXPECT_EQ(vig::BarPosition(150, 0, 100, 101), 100) << "held inside the range";
    // The last position is the length less one, and fractions are cut off: 3 x 199 / 12 = 49.75
    // gives 49.
    EXPECT_EQ(vig::BarPosition(3, 0, 12, 200), 49);
    EXPECT_EQ(vig::BarPosition(5, 5, 5, 200), 0) << "empty range";
    // The range spans 4000000000, more than a signed 32-bit number holds, so the differences and
    // the product need a wider type.
    EXPECT_EQ(vig::BarPosition(2000000000, -2000000000, 2000000000, 1000), 999) << "no overflow";

    // The bar is 101 pixels long, so 50 of 100 is position 50. From the left the edge is 10 + 50 =
    // 60, from the right 111 - 50 = 61.
    const vig::BarRect bar{10, 20, 111, 30};
    EXPECT_EQ(vig::DonePart(bar, 50, 0, 100, vig::BarDirection::FromLeft), (vig::BarRect{10, 20, 60, 30}));
    EXPECT_EQ(vig::DonePart(bar, 50, 0, 100, vig::BarDirection::FromRight), (vig::BarRect{61, 20, 111, 30}));
    const vig::BarRect tall{0, 0, 10, 11};
    EXPECT_EQ(vig::DonePart(tall, 5, 0, 10, vig::BarDirection::FromTop), (vig::BarRect{0, 0, 10, 5}));
    EXPECT_EQ(vig::DonePart(tall, 5, 0, 10, vig::BarDirection::FromBottom), (vig::BarRect{0, 6, 10, 11}));
}

TEST(ShortenedText, ATooLongTextEndsInDots)
{
    // Every character is 10 units wide.
    const auto width = [](std::u16string_view text) { return static_cast<int>(text.size()) * 10; };
    // Six characters take exactly 60 units, and a text that just fits stays whole.
    EXPECT_EQ(vig::ShortenToWidth(u"Report", 60, width), u"Report");
    // The dots count towards the width: 100 units hold ten characters, three of them dots, which
    // leaves seven for "Quarter".
    EXPECT_EQ(vig::ShortenToWidth(u"Quarterly report", 100, width), u"Quarter...");
    // The dots alone need 30 units, yet they are returned for a width of 20. The result can
    // therefore be wider than asked.
    EXPECT_EQ(vig::ShortenToWidth(u"Quarterly report", 20, width), u"...");
    // A surrogate pair is not split.
    EXPECT_EQ(vig::ShortenToWidth(u"ab\U0001F600cde", 60, width), u"ab...");
}

} // namespace
