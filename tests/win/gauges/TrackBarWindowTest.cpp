// The track bar window: its commands and notifications through messages, the mouse (page steps
// beside the thumb, dragging), the keys (also inside a dialog, where a shared hook hands it the
// arrow keys), a held arrow key on the repeat timer, and what it paints.

#include "GaugeTestSupport.h"

#include "ColourText.h"
#include "RecordingWindow.h"

#include "ResIds.h"
#include "win/Handles.h"
#include "win/MessagePump.h"
#include "win/Window.h"
#include "window/MeterClasses.h"
#include "window/WindowStateBlock.h"
#include "window/portable/TrackBarLayout.h"
#include "window/portable/TrackBarState.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>

namespace {

using gaugetest::Picture;
using gaugetest::PrintClient;
using vigtest::ColourText;

constexpr int kWidth = 224; // 200 pixels for the steps
constexpr int kHeight = 30;

// Every test starts with its own new bar, a visible child of a recording parent that keeps the
// WM_HSCROLL notices. The bar is driven through window messages, and its stored state is read back
// beside the position it reports.
class TrackBarWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here or below ends SetUp and keeps the test body from running, so the
        // tests can use the bar without checking it again.
        ASSERT_TRUE(m_resources.Ready());
        m_bar.Reset(::CreateWindowExA(0, vig::kTrackBarClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight,
                                      m_parent.Handle(), nullptr, m_resources.Module(), nullptr));
        ASSERT_TRUE(m_bar);
    }

    // The bar takes its commands as WM_USER, with the command number in wParam and the value in
    // lParam. In these tests 0 sets the range, 1 the page step, 2 the position without a notice, 3
    // reads the position, 7 moves one step (1 up, 0 down), 9 reads the maximum and 11 with 0
    // switches to the second form of the notice.
    LRESULT Command(int command, LPARAM value) const
    {
        return vig::Window(m_bar.Get()).Send(WM_USER, static_cast<WPARAM>(command), value);
    }
    int Position() const { return static_cast<int>(Command(3, 0)); }
    // Returns a copy, so the result stays usable after the lock is released. Without a state block
    // the caller gets a default state.
    vig::TrackBarState State() const
    {
        const vig::LockedState<vig::TrackBarState> locked(m_bar.Get());
        return locked.Get() ? *locked.Get() : vig::TrackBarState{};
    }
    // Uses the maximum of the moment, so call it after the range is set; a later range change
    // makes the result stale.
    vig::TrackBarLayout Layout() const { return vig::ComputeTrackBarLayout(kWidth, kHeight, State().maximum); }
    // The default flags are a repeat count of 1 with bit 30 clear, which is a first press.
    void Key(WPARAM key, LPARAM flags = 1) const { vig::Window(m_bar.Get()).Send(WM_KEYDOWN, key, flags); }
    // The first form of the notice: (low word of the bar's handle) x 65536 + the value.
    LPARAM FirstForm(int value) const
    {
        // A handle 0x00120A4C and the value 71 give 0x0A4C0047. The value must fit in 16 bits, or
        // it would run into the handle's word.
        const auto handleWord = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(m_bar.Get()) & 0xFFFF);
        return static_cast<LPARAM>((handleWord << 16) | static_cast<std::uint32_t>(value));
    }

    // Members are destroyed in reverse order: the bar goes before its parent, and both before the
    // resources.
    gaugetest::GaugeResources m_resources;
    vigtest::RecordingWindow m_parent{WM_HSCROLL};
    vig::UniqueWindow m_bar;
};

TEST_F(TrackBarWindow, CommandsAndNotices)
{
    vigtest::MessageRecorder& notices = m_parent.Recorder();
    // The low word is the minimum and the high word the maximum: 20 to 120.
    Command(0, MAKELPARAM(20, 120));
    EXPECT_EQ(Command(9, 0), 120);
    EXPECT_EQ(Command(2, 70), 0);
    EXPECT_EQ(Position(), 70);
    EXPECT_TRUE(notices.Matches({})) << "setting the position tells no one";

    Command(7, 1);
    EXPECT_EQ(Position(), 71);
    Command(11, 0);
    Command(7, 0);
    // The second form carries the value in the low word of wParam, here 70 under a high word of 8,
    // and the whole handle in lParam.
    EXPECT_TRUE(notices.Matches(
        {{WM_HSCROLL, 0, FirstForm(71)}, {WM_HSCROLL, 0x80000 + 70, reinterpret_cast<LPARAM>(m_bar.Get())}}));

    // At the end of the range a step moves nothing and tells nothing.
    notices.Clear();
    Command(2, 120);
    Command(7, 1);
    EXPECT_TRUE(notices.Matches({}));
    EXPECT_EQ(Command(5, 60), 1);
    EXPECT_EQ(Command(5, 500), 0);
    Command(0, MAKELPARAM(9, 9));
    EXPECT_EQ(Command(9, 0), 10) << "equal words give one step";
    EXPECT_EQ(Command(10, 5), 0);
}

TEST_F(TrackBarWindow, AClickBesideTheThumbPagesAndADragFollowsTheCursor)
{
    Command(0, MAKELPARAM(0, 100));
    Command(1, 10);
    const vig::TrackBarLayout layout = Layout();
    const int y = layout.metrics.lineY;
    const vig::Window bar(m_bar.Get());

    // The thumb stands at 0 on the left, so a press near the right edge pages up by 10.
    bar.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kWidth - 5, y));
    bar.Send(WM_LBUTTONUP, 0, MAKELPARAM(kWidth - 5, y));
    EXPECT_EQ(Position(), 10);
    EXPECT_EQ(::GetFocus(), m_bar.Get()) << "a click takes the focus";

    const int thumb = vig::ThumbCentre(layout, 10);
    // Grabs the thumb 3 pixels beside its centre. At 2 pixels a step, keeping that offset during
    // the drag would end at 58 or 59 instead of 60.
    bar.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(thumb + 3, y - 6));
    EXPECT_EQ(State().dragging, 1);
    EXPECT_EQ(Position(), 10) << "grabbing does not move";
    // The cursor is below the bar's 30 pixels here, yet the drag goes on: only x counts.
    bar.Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(vig::ThumbCentre(layout, 60), y + 30));
    EXPECT_EQ(Position(), 60);
    bar.Send(WM_LBUTTONUP, 0, MAKELPARAM(vig::ThumbCentre(layout, 60), y));
    EXPECT_EQ(State().dragging, 0);
    bar.Send(WM_MOUSEMOVE, 0, MAKELPARAM(vig::ThumbCentre(layout, 90), y));
    EXPECT_EQ(Position(), 60) << "after the release the cursor moves nothing";
    // One notice for the page step and one for the drag; grabbing and releasing add none.
    EXPECT_TRUE(m_parent.Recorder().Matches({{WM_HSCROLL, 0, FirstForm(10)}, {WM_HSCROLL, 0, FirstForm(60)}}));
}

TEST_F(TrackBarWindow, Keys)
{
    Command(0, MAKELPARAM(0, 50));
    Command(1, 20);
    struct Case {
        WPARAM key;
        int position;
    };
    // Each case continues from the position before it: the third page down stops at 50 instead of
    // 60, VK_UP at 0 stays there, and a letter key changes nothing.
    for (const Case c : {Case{VK_NEXT, 20}, Case{VK_NEXT, 40}, Case{VK_NEXT, 50}, Case{VK_LEFT, 49}, Case{VK_UP, 48},
                         Case{VK_PRIOR, 28}, Case{VK_HOME, 0}, Case{VK_UP, 0}, Case{VK_RIGHT, 1}, Case{VK_DOWN, 2},
                         Case{VK_END, 50}, Case{'A', 50}}) {
        Key(c.key);
        EXPECT_EQ(Position(), c.position) << "after key " << c.key;
    }
}

TEST_F(TrackBarWindow, AHeldArrowKeyStepsOnTheTimerUntilItIsReleased)
{
    Key(VK_RIGHT);
    EXPECT_EQ(Position(), 1);
    // Bit 30 says that the key was already down, which makes the bar start its own repeat.
    Key(VK_RIGHT, 1 | (1 << 30)); // the keyboard's repeat
    EXPECT_EQ(State().repeatDirection, 1);
    // The steps come from a timer, so messages have to be pumped for them to arrive.
    vig::PumpMessagesUntil([&] { return Position() >= 4; }, 5000);
    EXPECT_GE(Position(), 4);
    vig::Window(m_bar.Get()).Send(WM_KEYUP, VK_RIGHT, 0);
    // Read after the key-up was handled; a timer still running would show as a change during the
    // next 300 ms.
    const int released = Position();
    vig::PumpMessagesFor(300);
    EXPECT_EQ(Position(), released);
    EXPECT_EQ(State().repeatDirection, 0);
}

TEST_F(TrackBarWindow, PaintingShowsTheGrooveAndTheThumb)
{
    Command(0, MAKELPARAM(0, 100));
    Command(2, 30);
    const vig::TrackBarLayout layout = Layout();
    const int y = layout.metrics.lineY;
    const int thumb = vig::ThumbCentre(layout, 30);
    Picture picture = PrintClient(m_bar.Get());
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(picture.At(thumb, y - 3), face) << ColourText(picture.At(thumb, y - 3));
    // Sampled at step 80, well away from the thumb at 30, which would cover the groove.
    EXPECT_EQ(picture.At(vig::ThumbCentre(layout, 80), y), ::GetSysColor(COLOR_WINDOWTEXT)) << "the groove";
    EXPECT_EQ(picture.At(1, kHeight - 1), ::GetSysColor(COLOR_BTNFACE))
        << "the background the parent gives static controls: " << ColourText(picture.At(1, kHeight - 1));
    const int tickTop = y + layout.metrics.tickTop;
    EXPECT_EQ(picture.At(vig::ThumbCentre(layout, 100), tickTop + 3), ::GetSysColor(COLOR_WINDOWTEXT))
        << "the long tick at the maximum";

    // Disabled, the thumb's body is a checkerboard.
    ::EnableWindow(m_bar.Get(), FALSE);
    picture = PrintClient(m_bar.Get());
    EXPECT_NE(picture.At(thumb, y - 3), picture.At(thumb + 1, y - 3));
}

TEST(TrackBarDialog, ArrowKeysInADialogGoToTheFocusedBarAndStayThere)
{
    gaugetest::GaugeResources resources;
    ASSERT_TRUE(resources.Ready());
    const gaugetest::GaugeDialog dialog(resources.Module());
    ASSERT_TRUE(dialog.Handle());
    const HWND bar = dialog.Item(IDC_GAUGE_TRACKBAR);
    ASSERT_TRUE(bar);
    ::SetForegroundWindow(dialog.Handle());
    ::SetFocus(bar);
    ASSERT_EQ(::GetFocus(), bar);
    vig::Window(bar).Send(WM_USER, 2, 10);

    // The dialog's own loop: IsDialogMessage asks the hook first.
    auto press = [&](WPARAM key) {
        MSG msg{dialog.Handle(), WM_KEYDOWN, key, 1, 0, {}};
        msg.hwnd = bar;
        // A message the dialog has handled must not be dispatched as well, or one key press could
        // step twice.
        if (!::IsDialogMessageW(dialog.Handle(), &msg)) ::DispatchMessageW(&msg);
    };
    // A dialog normally uses the arrow keys to move between controls, so both the position and the
    // focus are checked.
    press(VK_RIGHT);
    EXPECT_EQ(vig::Window(bar).Send(WM_USER, 3, 0), 11);
    EXPECT_EQ(::GetFocus(), bar) << "the dialog did not move the focus on";
    press(VK_DOWN);
    press(VK_LEFT);
    press(VK_UP);
    press(VK_UP);
    // From 11: down 12, left 11, up 10, up 9.
    EXPECT_EQ(vig::Window(bar).Send(WM_USER, 3, 0), 9);
    EXPECT_EQ(::GetFocus(), bar);

    // On the dialog's white, as its static controls.
    const gaugetest::Picture picture = gaugetest::PrintClient(bar);
    EXPECT_EQ(picture.At(1, picture.height - 1), RGB(255, 255, 255));
}

} // namespace
