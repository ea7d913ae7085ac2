// The ink meter and track bar classes as dialog templates of a resource module find them, and the
// ink meter window: its state block, its commands through the caller's block, clicks, enabling and
// what it paints (checked pixel by pixel where the geometry puts the level line, the mark and the
// background). The suites InkMeterClass and TrackBarClass hold what depends on the architecture.

#include "GaugeTestSupport.h"

#include "ColourText.h"
#include "RecordingWindow.h"

#include "win/Handles.h"
#include "win/Window.h"
#include "window/InkMeterBlock.h"
#include "window/MeterClasses.h"
#include "window/WindowStateBlock.h"
#include "window/portable/InkMeterCommands.h"
#include "window/portable/InkMeterLook.h"
#include "window/portable/InkTankGeometry.h"
#include "window/portable/TrackBarState.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstdint>

namespace {

using gaugetest::MeterState;
using gaugetest::Picture;
using gaugetest::PrintClient;
using vigtest::ColourText;
using Block = std::array<std::int32_t, vig::kMeterBlockWords>;

constexpr int kWidth = 30;
constexpr int kHeight = 100;
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Type 3's ink has this very colour, so a test that must tell ink from uncovered ground needs
// another type, such as the yellow type 4.
constexpr COLORREF kGround = RGB(255, 0, 255);

// A parent that records the meters' notices, with meters of the module's class as children.
class InkMeterTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_resources.Ready()) << "PXRES409.DLL not loaded or the classes not registered";
        ASSERT_TRUE(m_parent.Handle());
    }

    // Callers hold the meter in a local, so it is destroyed before the fixture's parent window and
    // before the classes are unregistered.
    vig::UniqueWindow Meter(int id = 390, int width = kWidth, int height = kHeight) const
    {
        return vig::UniqueWindow(::CreateWindowExA(
            0, vig::kInkMeterClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, width, height, m_parent.Handle(),
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), m_resources.Module(), nullptr));
    }

    // Sent, not posted: the meter has handled the block by the time this returns, so the block may
    // live on the caller's stack, and the command's own result comes back.
    static LRESULT Command(HWND meter, int command, const Block* block)
    {
        return vig::Window(meter).Send(WM_USER, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(block));
    }

    // Sets `meter` up as the ink tank view does: opaque on white, slot 1 of `type`.
    static void SetUpSlot(HWND meter, int type, int clickCommand = vig::kNoClickCommand)
    {
        // Word 0 carries the background colour for this command. A block of its own keeps that
        // colour out of the slot set-up below.
        Block white{};
        white[0] = 0xFFFFFF;
        Command(meter, vig::kMeterOpaque, &white);
        Block block{};
        block[vig::kBlockType] = type;
        block[vig::kBlockSlot] = 1;
        block[vig::kBlockSlotMax] = 100;
        block[vig::kBlockFlag] = clickCommand;
        Command(meter, vig::kMeterSetUpSlot, &block);
    }

    // A level is read from the word numbered as the slot, so word 1 fits the slot 1 that SetUpSlot
    // chose; call that first. Words not set here stay 0.
    static void SendLevel(HWND meter, int command, int level, int state = 0, int flag = 0)
    {
        Block block{};
        block[1] = level;
        block[vig::kBlockState] = state;
        block[vig::kBlockFlag] = flag;
        Command(meter, command, &block);
    }

    // Works the layout out from the state the meter holds right now, including its mark and label.
    // Call it after the last command: a new level moves the line and makes an older result stale.
    static vig::InkTankGeometry GeometryOf(HWND meter)
    {
        const vig::InkMeterState state = MeterState(meter);
        const RECT client = vig::Window(meter).ClientRect();
        return vig::ComputeInkTankGeometry(client.right, client.bottom, state, vig::ShownLevel(state),
                                           vig::MarkOf(state), vig::ShowsLabel(state));
    }

    // Members are destroyed in reverse order: the parent window goes first, with any children
    // still under it, and then the classes are unregistered, which Windows refuses while a window
    // of the class exists.
    gaugetest::GaugeResources m_resources;
    vigtest::RecordingWindow m_parent{WM_COMMAND};
};

class InkMeterClass : public InkMeterTest {};
class InkMeterWindow : public InkMeterTest {};

TEST_F(InkMeterClass, BothClassesAreNarrowWithFortyExtraBytesInTheResourceModule)
{
    for (const char* name : {vig::kInkMeterClassName, vig::kTrackBarClassName}) {
        SCOPED_TRACE(name);
        WNDCLASSEXA info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(::GetClassInfoExA(m_resources.Module(), name, &info));
        EXPECT_EQ(info.cbWndExtra, 40);
        // The style holds no CS_GLOBALCLASS, which is why the lookup by the program's own instance
        // below finds nothing.
        EXPECT_EQ(info.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
        // Without a class brush Windows erases nothing, so what a meter leaves unpainted keeps the
        // pixels that were there.
        EXPECT_EQ(info.hbrBackground, nullptr);
        EXPECT_NE(info.hCursor, nullptr);
        WNDCLASSEXA elsewhere{};
        elsewhere.cbSize = sizeof elsewhere;
        EXPECT_FALSE(::GetClassInfoExA(::GetModuleHandleW(nullptr), name, &elsewhere)) << "not in the program";
    }
    const vig::UniqueWindow meter = Meter();
    ASSERT_TRUE(meter);
    EXPECT_FALSE(::IsWindowUnicode(meter.Get())) << "a narrow-character window";
}

// The fixture holds the first registration, so the count goes from 1 to 2 and back to 1, and the
// classes must still be there. The program's instance has a count of its own that goes from 0 to 1
// and back to 0, which removes its classes.
TEST_F(InkMeterClass, RegistrationsAreCountedPerInstance)
{
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(vig::RegisterMeterClasses(m_resources.Module())); // a second user, as the ink-order dialog
    vig::UnregisterMeterClasses(m_resources.Module());
    EXPECT_TRUE(::GetClassInfoExA(m_resources.Module(), vig::kInkMeterClassName, &info))
        << "the first user still holds the classes";

    // Another module's registration is its own.
    const HMODULE program = ::GetModuleHandleW(nullptr);
    ASSERT_TRUE(vig::RegisterMeterClasses(program));
    EXPECT_TRUE(::GetClassInfoExA(program, vig::kTrackBarClassName, &info));
    vig::UnregisterMeterClasses(program);
    EXPECT_FALSE(::GetClassInfoExA(program, vig::kTrackBarClassName, &info));
    EXPECT_FALSE(::GetClassInfoExA(program, vig::kInkMeterClassName, &info));
    vig::UnregisterMeterClasses(program); // one too many: nothing happens
}

TEST_F(InkMeterClass, EachWindowKeepsItsStateInAMovableBlockInTheFirstSlot)
{
    const vig::UniqueWindow meter = Meter();
    const vig::UniqueWindow bar(::CreateWindowExA(0, vig::kTrackBarClassName, "", WS_CHILD, 0, 40, 200, 30,
                                                  m_parent.Handle(), nullptr, m_resources.Module(), nullptr));
    ASSERT_TRUE(meter && bar);
    struct Case {
        HWND window;
        std::size_t size;
    };
    for (const Case c : {Case{meter.Get(), sizeof(vig::InkMeterBlock)}, Case{bar.Get(), sizeof(vig::TrackBarState)}}) {
        const auto block = reinterpret_cast<HGLOBAL>(::GetWindowLongPtrA(c.window, 0));
        ASSERT_NE(block, nullptr);
        EXPECT_GE(::GlobalSize(block), c.size);
        void* data = ::GlobalLock(block);
        ASSERT_NE(data, nullptr);
        EXPECT_NE(data, static_cast<void*>(block)) << "a fixed block would be its own address";
        ::GlobalUnlock(block);
        // The unlock above has paired this test's own lock, so a count left now would be one the
        // window kept.
        EXPECT_EQ(::GlobalFlags(block) & GMEM_LOCKCOUNT, 0u) << "no lock is left behind";
    }
    const vig::InkMeterState state = MeterState(meter.Get());
    EXPECT_EQ(state.enabled, 1);
    EXPECT_EQ(state.warningValue, 1);
    EXPECT_EQ(state.clickCommand, -1);
    EXPECT_EQ(state.background, RGB(0, 128, 128));
}

TEST_F(InkMeterClass, CommandsReadTheCallersBlockThroughItsPointer)
{
    const vig::UniqueWindow meter = Meter();
    ASSERT_TRUE(meter);
    Block block{};
    block[vig::kBlockType] = 3;
    // The 64-bit attribute spans two words, low half first: 0x89ABCDEF and then 0x01234567 read
    // back as 0x0123456789ABCDEF. The low half needs the cast, being too large for a signed word.
    block[vig::kBlockSlotAttribute] = static_cast<std::int32_t>(0x89ABCDEFu);
    block[vig::kBlockSlotAttribute + 1] = 0x01234567;
    block[vig::kBlockSlot] = 5;
    block[vig::kBlockSlotMax] = 80;
    // The meaning of a word depends on the command: this set-up takes the state word as the bottom
    // alignment and the flag word as the click command.
    block[vig::kBlockState] = 1;
    block[vig::kBlockFlag] = 77;
    EXPECT_EQ(Command(meter.Get(), 13, &block), 0);
    vig::InkMeterState state = MeterState(meter.Get());
    EXPECT_EQ(state.type, 3);
    EXPECT_EQ(static_cast<std::uint64_t>(state.attribute), 0x0123456789ABCDEFu);
    EXPECT_EQ(state.slot, 5);
    EXPECT_EQ(state.slotMax, 80);
    EXPECT_EQ(state.bottomAlign, 1);
    EXPECT_EQ(state.clickCommand, 77);

    // Slot 5 is in use, so the level is taken from word 5. The 150 is cut to 100 and not to the
    // slot's maximum of 80 set above.
    block[5] = 150;
    EXPECT_EQ(Command(meter.Get(), 14, &block), 0);
    EXPECT_EQ(MeterState(meter.Get()).value[5], 100) << "clamped";

    // Unknown commands answer 7, or 8 for type 7, through the message's result.
    EXPECT_EQ(Command(meter.Get(), 28, &block), 7);
    EXPECT_EQ(vig::Window(meter.Get()).Send(WM_USER, static_cast<WPARAM>(-1), 0), 7);
    // Command 5 stores type 7 in the meter, so the next unknown command answers 8 even without a
    // block.
    block[vig::kBlockType] = 7;
    Command(meter.Get(), 5, &block);
    EXPECT_EQ(Command(meter.Get(), 99, nullptr), 8);
    // A command that needs a block and gets none changes nothing.
    state = MeterState(meter.Get());
    // The refused command is not even noted as the last one, which the comparison below shows.
    EXPECT_EQ(Command(meter.Get(), 14, nullptr), vig::kMeterCommandRefused);
    EXPECT_EQ(MeterState(meter.Get()).lastCommand, state.lastCommand);
}

TEST_F(InkMeterWindow, AClickSendsTheClickCommandToTheParent)
{
    const vig::UniqueWindow meter = Meter();
    ASSERT_TRUE(meter);
    SetUpSlot(meter.Get(), 2);
    vig::Window(meter.Get()).Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(m_parent.Recorder().Matches({})) << "no click command: nothing";

    SetUpSlot(meter.Get(), 2, 4321);
    vig::Window(meter.Get()).Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The wParam is the click command 4321 and not the meter's child id 390; lParam tells the
    // parent which meter was clicked.
    EXPECT_TRUE(m_parent.Recorder().Matches({{WM_COMMAND, 4321, reinterpret_cast<LPARAM>(meter.Get())}}));
}

TEST_F(InkMeterWindow, TheTankShowsTheLevelInTheColourOfItsType)
{
    const vig::UniqueWindow meter = Meter();
    ASSERT_TRUE(meter);
    struct Case {
        int type;
        int level;
        COLORREF colour;
    };
    // Level 150 must look like a full tank, with the line at the top of the body. Level 0 skips
    // the ink checks, having no row of ink to look at.
    const Case cases[] = {{1, 100, RGB(0, 0, 0)},     {2, 50, RGB(0, 255, 255)},  {3, 20, RGB(255, 0, 255)},
                          {4, 75, RGB(255, 255, 0)},  {5, 5, RGB(128, 255, 255)}, {6, 60, RGB(255, 128, 255)},
                          {2, 150, RGB(0, 255, 255)}, {3, 0, RGB(255, 0, 255)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", level " << c.level);
        SetUpSlot(meter.Get(), c.type);
        SendLevel(meter.Get(), vig::kMeterSetLevel, c.level);
        const Picture picture = PrintClient(meter.Get());
        const vig::InkTankGeometry g = GeometryOf(meter.Get());
        // Painting writes this field, so it is read after PrintClient and compared with the line
        // worked out from the state.
        EXPECT_EQ(MeterState(meter.Get()).levelLineY, g.levelY) << "the painting keeps its level line";
        const int x = (g.bodyLeft + g.bodyRight) / 2;
        if (c.level > 0) {
            // The line itself is the first row of ink and the row above it the last without: for
            // type 2 at level 50, row levelY is cyan and levelY - 1 is white. The body's bottom is
            // exclusive, so its last row is one less.
            EXPECT_EQ(picture.At(x, g.levelY), c.colour) << ColourText(picture.At(x, g.levelY));
            EXPECT_EQ(picture.At(x, g.bodyBottom - 1), c.colour);
        }
        if (c.level < 100) {
            EXPECT_EQ(picture.At(x, g.levelY - 1), kWhite) << "above the line";
            EXPECT_EQ(picture.At(x, g.bodyTop), kWhite);
        } else {
            EXPECT_EQ(g.levelY, g.bodyTop) << "a full tank is ink to the top";
        }
        EXPECT_EQ(picture.At(1, kHeight - 1), kWhite) << "opaque on white: the background is copied too";
    }
}

TEST_F(InkMeterWindow, MarksShowWarningsAndErrorsWithoutCoveringTheLevelLine)
{
    const vig::UniqueWindow meter = Meter();
    ASSERT_TRUE(meter);
    struct Case {
        const char* name;
        int command, level, state, flag;
        COLORREF mark; // at a point inside the mark's shape; white when there is none
    };
    const COLORREF red = RGB(220, 0, 0);
    const COLORREF yellow = RGB(255, 204, 0);
    // The two cases of command 18 differ in the state word alone: 1 brings the error mark and 0
    // brings none. CLR_INVALID stands for a case that expects no mark.
    const Case cases[] = {
        {"low: warning", 15, 8, 0, 0, yellow},
        {"empty: error", 16, 0, 0, 0, red},
        {"failed (state 1): error", 18, 100, 1, 1, red},
        {"unrecognised (state 0): no mark", 18, 100, 0, 1, CLR_INVALID},
        {"a plain level: no mark", 14, 50, 0, 0, CLR_INVALID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpSlot(meter.Get(), 2);
        // A plain level shows no mark, so sending it first clears what the case before left on
        // this shared meter. The case's own command then decides the mark.
        SendLevel(meter.Get(), vig::kMeterSetLevel, c.level);
        SendLevel(meter.Get(), c.command, c.level, c.state, c.flag);
        const vig::InkTankGeometry g = GeometryOf(meter.Get());
        const Picture picture = PrintClient(meter.Get());
        if (c.mark == CLR_INVALID) {
            EXPECT_FALSE(g.hasMark);
            EXPECT_EQ(MeterState(meter.Get()).markSize, 0);
            continue;
        }
        ASSERT_TRUE(g.hasMark);
        EXPECT_EQ(MeterState(meter.Get()).markSize, vig::kMeterMarkSize);
        // The mark covers rows markY to markY + size - 1, so it has to start below the line or end
        // above it.
        EXPECT_TRUE(g.markY > g.levelY || g.markY + vig::kMeterMarkSize <= g.levelY) << "the line stays in sight";
        // Inside the triangle near its base, or inside the disc above its cross.
        const int x = g.markX + (c.mark == yellow ? 3 : 6);
        const int y = g.markY + (c.mark == yellow ? 10 : 2);
        EXPECT_EQ(picture.At(x, y), c.mark) << ColourText(picture.At(x, y));
    }
}

TEST_F(InkMeterWindow, AnInkInErrorIsHatchedAndItsOutlineLight)
{
    const vig::UniqueWindow meter = Meter();
    ASSERT_TRUE(meter);
    SetUpSlot(meter.Get(), 3);
    SendLevel(meter.Get(), 18, 60, 0, 1);
    const vig::InkTankGeometry g = GeometryOf(meter.Get());
    const Picture picture = PrintClient(meter.Get());
    // Counts both colours along one row, four pixels below the level line. Which pixels stay open
    // depends on the hatch pattern, so it is enough that ink and white both occur.
    int ink = 0;
    int white = 0;
    for (int x = g.bodyLeft; x < g.bodyRight; ++x) {
        const COLORREF c = picture.At(x, g.levelY + 4);
        ink += c == RGB(255, 0, 255);
        white += c == kWhite;
    }
    EXPECT_GT(ink, 0) << "the hatch has ink";
    EXPECT_GT(white, 0) << "and gaps";
    EXPECT_EQ(picture.At(g.bodyLeft - 1, g.levelY + 4), RGB(192, 192, 192)) << "light grey outline on white";
}

TEST_F(InkMeterWindow, DisablingClearsTheValuesAndShowsAnEmptyButtonFaceBody)
{
    const vig::UniqueWindow meter = Meter();
    ASSERT_TRUE(meter);
    SetUpSlot(meter.Get(), 2);
    SendLevel(meter.Get(), vig::kMeterSetLevel, 80);
    ::EnableWindow(meter.Get(), FALSE);
    // EnableWindow sends WM_ENABLE before it returns, so the state can be read at once, with no
    // message pumping. The level of 80 must be gone along with the other values.
    const vig::InkMeterState state = MeterState(meter.Get());
    EXPECT_EQ(state.enabled, 0);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(state.value[i], 0) << i;
    const vig::InkTankGeometry g = GeometryOf(meter.Get());
    const Picture picture = PrintClient(meter.Get());
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const int x = (g.bodyLeft + g.bodyRight) / 2;
    for (const int y : {g.bodyTop, (g.bodyTop + g.bodyBottom) / 2, g.bodyBottom - 1})
        EXPECT_EQ(picture.At(x, y), face) << "y " << y << ": " << ColourText(picture.At(x, y));

    ::EnableWindow(meter.Get(), TRUE);
    EXPECT_EQ(MeterState(meter.Get()).enabled, 1);
    EXPECT_EQ(MeterState(meter.Get()).value[1], 0) << "enabling brings no level back";
}

TEST_F(InkMeterWindow, ATransparentMeterLeavesItsKeyColourOut)
{
    const vig::UniqueWindow meter = Meter();
    ASSERT_TRUE(meter);
    // No opaque command has been sent to this meter, so it is still transparent; SetUpSlot would
    // have changed that.
    Block block{};
    block[vig::kBlockType] = 4;
    block[vig::kBlockSlot] = 1;
    block[vig::kBlockSlotMax] = 100;
    Command(meter.Get(), 13, &block);
    block[1] = 40;
    Command(meter.Get(), 14, &block);
    // Stays valid to the end of the test, because the meter's size and its level of 40 do not
    // change, just the background.
    const vig::InkTankGeometry g = GeometryOf(meter.Get());
    Picture picture = PrintClient(meter.Get(), kGround);
    EXPECT_EQ(picture.At(1, kHeight - 1), kGround) << "the background is not copied";
    EXPECT_EQ(picture.At(g.bodyLeft + 2, g.bodyBottom - 2), RGB(255, 255, 0)) << "the ink is";

    // Command 26 itself draws nothing but the background; the next level shows the tank on it.
    block[0] = static_cast<std::int32_t>(RGB(0, 0, 0));
    Command(meter.Get(), 26, &block);
    picture = PrintClient(meter.Get(), kGround);
    // This point held yellow ink before; black shows that the command painted over the tank.
    EXPECT_EQ(picture.At(g.bodyLeft + 2, g.bodyBottom - 2), RGB(0, 0, 0));
    block[1] = 40;
    Command(meter.Get(), 14, &block);
    picture = PrintClient(meter.Get(), kGround);
    EXPECT_EQ(picture.At(1, kHeight - 1), RGB(0, 0, 0)) << "opaque on black";
    EXPECT_EQ(picture.At(0, g.tickY[2]), kWhite) << "white ticks on black";
}

TEST_F(InkMeterWindow, TheMultiInkStyleDrawsOneBandPerInk)
{
    const vig::UniqueWindow meter = Meter(390, 60, kHeight);
    ASSERT_TRUE(meter);
    Block block{};
    // This style reads type 4 as three inks, where the slot style reads it as yellow alone.
    block[vig::kBlockType] = 4; // cyan, magenta, yellow
    Command(meter.Get(), 5, &block);
    // The three inks' levels lie in words 2 to 4, not from word 1, and command 6 takes them
    // together.
    for (int i = 2; i <= 4; ++i) block[i] = 80;
    Command(meter.Get(), 6, &block);
    const vig::InkTankGeometry g = GeometryOf(meter.Get());
    const Picture picture = PrintClient(meter.Get());
    // A band takes 34 percent of the body, rounded down: a body 50 pixels wide gives 17, so the
    // bands start at 0, 17 and 34 and the middle of the third is pixel 42.
    const int band = (g.bodyRight - g.bodyLeft) * 34 / 100;
    const COLORREF colours[] = {RGB(0, 255, 255), RGB(255, 0, 255), RGB(255, 255, 0)};
    for (int i = 0; i < 3; ++i) {
        const int x = g.bodyLeft + i * band + band / 2;
        EXPECT_EQ(picture.At(x, g.bodyBottom - 2), colours[i]) << "band " << i;
        EXPECT_EQ(picture.At(x, g.bodyTop + 1), kWhite) << "band " << i << " above the common level";
    }
}

} // namespace
