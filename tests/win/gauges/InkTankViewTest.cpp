// The ink tank view on the gauge test dialog of the simulated resource module, for a model with six
// inks: setting the meters up, the levels a status gives them, the commands of the warning and error
// masks, a status without usable ink data, the ink set that stays, and enabling, showing, sizes and
// moving.

#include "GaugeTestSupport.h"

#include "DialogTemplate.h"
#include "TestFiles.h"
#include "TraceCapture.h"

#include "win/WinText.h"
#include "win/Window.h"
#include "window/CInkTankView.h"
#include "window/MeterClasses.h"
#include "window/portable/InkMeterCommands.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using gaugetest::InkStatus;
using gaugetest::MeterState;
using vig::CInkTankView;
using Ink = gaugetest::InkReport;

// Returns FALSE for each message, which leaves it to the default dialog handling.
INT_PTR CALLBACK NoHandling(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class InkTankView : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_resources.Ready());
        ASSERT_TRUE(m_dialog.Handle());
        m_dir = vigtest::FreshTempDir(L"vig-inktank");
        m_profile = m_dir + L"\\GAUGE.DAT";
        vigtest::WriteBytes(m_profile, "[SIX-INK]\r\nINKCOLORNUM=6\r\n[FOUR-INK]\r\nINKCOLORNUM=4\r\n");
        ASSERT_TRUE(m_view.Initialize(m_dialog.Handle(), m_resources.Module(), {m_profile, L"SIX-INK"}));
        for (const int id : vig::kIdcInkMeters) m_meters.push_back(m_dialog.Item(id));
    }

    // Slots count from 1 as in the meter state, the vector from 0: slot 2 is m_meters[1]. A slot
    // outside 1 to 6 reads past the vector.
    HWND Meter(int slot) const { return m_meters[slot - 1]; }
    vig::Window Item(int id) const { return vig::Window(m_dialog.Item(id)); }
    // The temporary status lives until the end of the full expression, so its pointer is good for
    // the duration of the call and no longer.
    void Apply(const Ink& ink) { m_view.SetViewStatus(InkStatus(ink).get(), nullptr); }

    gaugetest::GaugeResources m_resources;
    gaugetest::GaugeDialog m_dialog{m_resources.Module()};
    std::wstring m_dir;
    std::wstring m_profile;
    CInkTankView m_view;
    std::vector<HWND> m_meters;
};

TEST_F(InkTankView, InitializeSetsTheMetersUpForTheDefaultInks)
{
    EXPECT_EQ(m_view.InkColorNum(), 6);
    const int types[] = {1, 2, 5, 3, 6, 4};
    const wchar_t* names[] = {L"Black", L"Cyan", L"Light\r\nCyan", L"Magenta", L"Light\r\nMagenta", L"Yellow"};
    for (int slot = 1; slot <= 6; ++slot) {
        SCOPED_TRACE(slot);
        const vig::InkMeterState state = MeterState(Meter(slot));
        EXPECT_EQ(state.type, types[slot - 1]);
        EXPECT_EQ(state.slot, slot);
        EXPECT_EQ(state.slotMax, 100);
        EXPECT_EQ(state.clickCommand, -1);
        EXPECT_EQ(state.opaque, 1);
        EXPECT_EQ(state.background, RGB(255, 255, 255));
        EXPECT_EQ(state.lastCommand, vig::kMeterSetLevel);
        EXPECT_EQ(state.value[slot], 0);
        EXPECT_EQ(Item(vig::kIdcInkLabels[slot - 1]).Text(), names[slot - 1]);
    }
    EXPECT_FALSE(Item(vig::kIdcInkEnd).IsVisible());
    EXPECT_FALSE(Item(vig::kIdcInkDetailEnd).IsVisible());

    // The normal layout ends at marker 381, the detail one at 30603.
    auto top = [&](int id) {
        RECT r = vig::Window(m_dialog.Item(id)).ScreenRect();
        ::MapWindowPoints(nullptr, m_dialog.Handle(), reinterpret_cast<POINT*>(&r), 2);
        return r.top;
    };
    int width = 0;
    int height = 0;
    m_view.GetSize(width, height);
    EXPECT_EQ(height, top(381) - top(385));
    EXPECT_EQ(width, vig::Window(m_dialog.Handle()).ClientRect().right);
    m_view.SetMode(CInkTankView::kModeDetail);
    m_view.GetSize(width, height);
    EXPECT_EQ(height, top(30603) - top(385));
    EXPECT_GT(top(30603), top(381));
}

TEST_F(InkTankView, ADialogWithoutTheMetersStopsTheView)
{
    vigtest::DialogTemplate empty(WS_POPUP | WS_CAPTION, 0, 0, 100, 50, L"No meters");
    // 0x0082 is the predefined class atom of a static control. The dialog has control 385 but no
    // meter, so Initialize has to fail.
    empty.Add(0x0082, 385, 0, 5, 5, 50, 8, L"Ink");
    const vig::UniqueWindow dialog(
        ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), empty.Get(), nullptr, &NoHandling, 0));
    ASSERT_TRUE(dialog);
    // A view of its own, because m_view is already initialized on the fixture's dialog.
    CInkTankView view;
    EXPECT_FALSE(view.Initialize(dialog.Get(), m_resources.Module(), {m_profile, L"SIX-INK"}));
}

TEST_F(InkTankView, LevelBytesGoToTheMetersAsLevelsOrLeaveThemAsTheyWere)
{
    Apply({{10, 10, 10, 10, 10, 10}});
    gaugetest::MeterCommandSpy spy(m_meters);
    Apply({{100, 50, 0, 180, 254, 30}});
    const int expected[] = {100, 50, 0, 100, 10, 30};
    for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(MeterState(Meter(slot)).value[slot], expected[slot - 1]) << slot;
    EXPECT_TRUE(spy.Of(Meter(5)).Matches({})) << "a level byte of 254 sends nothing";
    EXPECT_TRUE(spy.Of(Meter(4)).Matches({{WM_USER, vig::kMeterSetLevel}}));
    EXPECT_TRUE(m_view.LevelsValid());
    EXPECT_TRUE(Item(vig::kIdcInkNote).IsEnabled());
}

TEST_F(InkTankView, EachMaskBitSendsItsCommandToItsMeter)
{
    struct Case {
        const char* name;
        std::uint32_t warning;
        std::uint32_t error;
        int slot;
        std::vector<vigtest::ExpectedMessage> commands; // to the slot's meter; the others get 14 only
    };
    // In these rows a slot owns four bits of a mask, slot 1 the lowest: 0x400 is the third hex
    // digit, thus slot 3, and its bit 0x4 gives command 18 with state 1. 0x8000 is the fourth
    // digit, slot 4, and bit 0x8 gives state 0. The level command 14 goes out before the
    // condition's command, so the condition has the last word on the meter.
    const Case cases[] = {
        {"error 0x20: meter 391, command 18 with state 1", 0, 0x20, 2, {{WM_USER, 14}, {WM_USER, 18, 1}}},
        {"error 0x1: empty, without a block", 0, 0x1, 1, {{WM_USER, 14}, {WM_USER, 16, -1}}},
        {"error 0x400: state 1", 0, 0x400, 3, {{WM_USER, 14}, {WM_USER, 18, 1}}},
        {"error 0x8000: state 0", 0, 0x8000, 4, {{WM_USER, 14}, {WM_USER, 18, 0}}},
        {"warning 0x10000: command 15", 0x10000, 0, 5, {{WM_USER, 14}, {WM_USER, 15, 0}}},
        {"warning 0x200000 (bit 0x2)", 0x200000, 0, 6, {{WM_USER, 14}, {WM_USER, 15, 0}}},
    };
    Apply({{50, 50, 50, 50, 50, 50}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh spy for each case, so the messages of the earlier cases do not count.
        gaugetest::MeterCommandSpy spy(m_meters);
        Apply({{50, 50, 50, 50, 50, 50}, c.warning, c.error});
        for (int slot = 1; slot <= 6; ++slot) {
            if (slot == c.slot)
                EXPECT_TRUE(spy.Of(Meter(slot)).Matches(c.commands)) << "slot " << slot;
            else
                EXPECT_TRUE(spy.Of(Meter(slot)).Matches({{WM_USER, 14}})) << "slot " << slot;
        }
    }
    // What meter 391 holds after the first row.
    Apply({{50, 50, 50, 50, 50, 50}, 0, 0x20});
    // Command 18 marks the error but keeps the level: the value stays 50, unlike the level error
    // command, after which it is 0.
    const vig::InkMeterState state = MeterState(Meter(2));
    EXPECT_EQ(state.lastCommand, 18);
    EXPECT_EQ(state.errorValue, 1);
    EXPECT_EQ(state.errorFlag, 1);
    EXPECT_EQ(state.value[2], 50);
}

TEST_F(InkTankView, TheTraceTellsTheMasksAndEachCommandSent)
{
    const vigtest::TraceCapture trace;
    // Both masks hit the second hex digit, so slot 2 gets 15 for the warning and 18 for the error.
    // The trace prints the masks in hex without a prefix, hence 10 and 20.
    Apply({{50, 50, 50, 50, 50, 50}, 0x10, 0x20});
    for (const wchar_t* line :
         {L"CInkTankView::SetViewStatus", L"Condition.Warning : 10\n", L"Send to ctrl message : 15\n",
          L"Condition.Error : 20\n", L"Send to ctrl message : 18\n"})
        EXPECT_EQ(trace.Count(line), 1) << vig::ToCodePage(line);
}

TEST_F(InkTankView, WithoutUsableInkDataEveryGaugeEmptiesAndTheLineGreys)
{
    struct Case {
        const char* name;
        int mode;
        int statusNo;
        bool null;
        int count;
        bool chipLine, chipButton, line; // enabled afterwards
    };
    const Case cases[] = {
        {"4 inks on a 6-ink model", 1, 0, false, 4, true, true, false},
        {"no status", 1, 0, true, 6, true, true, false},
        {"no inks", 1, 0, false, 0, true, true, false},
        {"detail layout", 2, 0, false, 4, false, true, true},
        {"detail layout, status 16", 2, 16, false, 4, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_view.SetMode(c.mode);
        Apply({{60, 60, 60, 60, 60, 60}});
        ASSERT_TRUE(m_view.LevelsValid());
        // The detail layout's line stays enabled outside it, and the other way round.
        Item(vig::kIdcCartridgeLine).Enable(true);
        Item(vig::kIdcInkNote).Enable(true);
        Item(vig::kIdcChipInfoButton).Enable(true);
        Ink ink{{60, 60, 60, 60, 60, 60}};
        ink.count = c.count;
        ink.statusNo = c.statusNo;
        m_view.SetViewStatus(c.null ? nullptr : InkStatus(ink).get(), nullptr);
        EXPECT_FALSE(m_view.LevelsValid());
        for (int slot = 1; slot <= 6; ++slot) {
            const vig::InkMeterState state = MeterState(Meter(slot));
            EXPECT_EQ(state.lastCommand, vig::kMeterLevelError) << slot;
            EXPECT_EQ(state.value[slot], 0) << slot;
            EXPECT_EQ(state.errorValue, 0) << slot;
        }
        EXPECT_EQ(Item(vig::kIdcCartridgeLine).IsEnabled(), c.chipLine);
        EXPECT_EQ(Item(vig::kIdcChipInfoButton).IsEnabled(), c.chipButton);
        EXPECT_EQ(Item(vig::kIdcInkNote).IsEnabled(), c.line);
        EXPECT_FALSE(Item(vig::kIdcRemainingPrints).IsVisible());
    }
}

TEST_F(InkTankView, TheSameInkSetTwiceDoesNotSetTheMetersUpAgain)
{
    Apply({{40, 40, 40, 40, 40, 40}});
    Item(vig::kIdcInkLabels[0]).SetText(L"untouched");
    gaugetest::MeterCommandSpy spy(m_meters);
    Apply({{40, 40, 40, 40, 40, 40}});
    EXPECT_TRUE(spy.Of(Meter(1)).Matches({{WM_USER, 14}})) << "no set-up commands 26 and 13";
    EXPECT_EQ(Item(vig::kIdcInkLabels[0]).Text(), L"untouched") << "the labels are not filled again";

    // Another ink set: the meters change colour and the labels their names.
    spy.Clear();
    Ink swapped{{40, 40, 40, 40, 40, 40}};
    swapped.codes = {5, 3, 6, 4, 7, 1};
    Apply(swapped);
    EXPECT_TRUE(spy.Of(Meter(1)).Matches({{WM_USER, 26}, {WM_USER, 13}, {WM_USER, 14}}));
    EXPECT_EQ(MeterState(Meter(1)).type, 4);
    EXPECT_EQ(MeterState(Meter(6)).type, 1);
    EXPECT_EQ(Item(vig::kIdcInkLabels[0]).Text(), L"Yellow");
    EXPECT_EQ(MeterState(Meter(1)).value[1], 40) << "the levels follow the new set-up";
}

TEST_F(InkTankView, EnablingShowingAndMoving)
{
    Apply({{70, 70, 70, 70, 70, 70}});
    gaugetest::MeterCommandSpy spy(m_meters);
    EXPECT_TRUE(m_view.Enable(false));
    for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_TRUE(spy.Of(Meter(slot)).Matches({{WM_USER, 18, 0}})) << slot;
        EXPECT_FALSE(vig::Window(Meter(slot)).IsEnabled()) << slot;
        EXPECT_FALSE(Item(vig::kIdcInkLabels[slot - 1]).IsEnabled()) << slot;
    }
    EXPECT_FALSE(Item(vig::kIdcInkNote).IsEnabled());
    EXPECT_FALSE(m_view.Enable(true));
    EXPECT_TRUE(Item(vig::kIdcInkLabels[0]).IsEnabled());
    EXPECT_TRUE(Item(vig::kIdcInkNote).IsEnabled());
    // A disabled view leaves the meters alone with the next status; an enabled one enables them.
    m_view.Enable(false);
    Apply({{70, 70, 70, 70, 70, 70}});
    EXPECT_FALSE(vig::Window(Meter(1)).IsEnabled());
    m_view.Enable(true);
    Apply({{70, 70, 70, 70, 70, 70}});
    EXPECT_TRUE(vig::Window(Meter(1)).IsEnabled());
    EXPECT_EQ(MeterState(Meter(1)).value[1], 70);

    // Without valid levels, enabling keeps the labels grey.
    m_view.Enable(false);
    Apply({{70, 70, 70, 70}, 0, 0, 4});
    m_view.Enable(true);
    EXPECT_FALSE(Item(vig::kIdcInkLabels[0]).IsEnabled());

    // Showing: the detail layout swaps line 311 for the cartridge controls.
    m_view.SetMode(CInkTankView::kModeDetail);
    EXPECT_TRUE(m_view.Show(true));
    EXPECT_FALSE(Item(vig::kIdcInkNote).IsVisible());
    EXPECT_TRUE(Item(vig::kIdcCartridgeLine).IsVisible());
    EXPECT_TRUE(Item(vig::kIdcChipInfoButton).IsVisible());
    m_view.SetMode(1);
    EXPECT_TRUE(Item(vig::kIdcInkNote).IsVisible());
    EXPECT_FALSE(Item(vig::kIdcChipInfoButton).IsVisible());
    EXPECT_TRUE(m_view.Show(false));
    EXPECT_FALSE(vig::Window(Meter(3)).IsVisible());
    EXPECT_FALSE(Item(vig::kIdcInkNote).IsVisible());
    m_view.Show(true);

    // Moving: every control by the difference to the new origin.
    RECT before = vig::Window(Meter(2)).ScreenRect();
    const POINT origin = m_view.Origin();
    m_view.MoveTo(origin.x + 3, origin.y - 10);
    RECT after = vig::Window(Meter(2)).ScreenRect();
    EXPECT_EQ(after.left - before.left, 3);
    EXPECT_EQ(after.top - before.top, -10);
}

TEST_F(InkTankView, ReleaseGivesUpTheViewsHoldOnTheMeterClasses)
{
    // The classes now have a second holder. Release may drop the view's hold only; if it
    // unregistered the classes outright, the lookup below would fail.
    ASSERT_TRUE(vig::RegisterMeterClasses(m_resources.Module())); // as the view composite does
    m_view.Release();
    WNDCLASSEXA info{};
    // GetClassInfoEx needs the structure size filled in before the call.
    info.cbSize = sizeof info;
    EXPECT_TRUE(::GetClassInfoExA(m_resources.Module(), vig::kInkMeterClassName, &info))
        << "the test's own registration holds them";
}

} // namespace
