// The watchdog with a period of one second: fed often enough it stays quiet; left alone it wakes
// the status window once a period; Shutdown ends its thread.

#include "RecordingWindow.h"

#include "base/WindowMessages.h"
#include "win/MessagePump.h"
#include "window/CWatchDog.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>

namespace {

using vig::CWatchDog;
using vig::WM_USERUPDATESTATUS;

class WatchDogTest : public testing::Test {
protected:
    void SetUp() override { vig::SetEmergencyWindow(m_window.Handle()); }
    void TearDown() override { vig::SetEmergencyWindow(nullptr); }

    int Wakes() const { return m_window.Count(WM_USERUPDATESTATUS); }

    vigtest::RecordingWindow m_window{{WM_USERUPDATESTATUS}};
};

TEST_F(WatchDogTest, StatusResultsEveryQuarterPeriodKeepItQuiet)
{
    CWatchDog dog;
    dog.SetPeriodSecond(1);
    dog.Wakeup(L"WatchDogTest\\fed", &vig::EmergencyProc);
    ASSERT_TRUE(dog.IsRunning());
    for (int i = 0; i < 12; ++i) {
        vig::PumpMessagesFor(250);
        dog.IncrementCounter();
    }
    EXPECT_EQ(Wakes(), 0);
    dog.Shutdown();
}

TEST_F(WatchDogTest, SilenceWakesTheWindowOncePerPeriod)
{
    CWatchDog dog;
    dog.SetPeriodSecond(1);
    dog.Wakeup(L"WatchDogTest\\silent", &vig::EmergencyProc);
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return Wakes() == 1; }, 5000));
    ASSERT_TRUE(m_window.Recorder().Matches({{WM_USERUPDATESTATUS, 1, 0}}));
    // Half a period later still one; then it repeats.
    vig::PumpMessagesFor(500);
    EXPECT_EQ(Wakes(), 1);
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return Wakes() == 2; }, 5000));
    // A result restarts the period.
    dog.IncrementCounter();
    vig::PumpMessagesFor(500);
    EXPECT_EQ(Wakes(), 2);
    dog.Shutdown();
}

TEST_F(WatchDogTest, ShutdownEndsTheThreadAndResets)
{
    CWatchDog dog;
    EXPECT_EQ(dog.PeriodSecond(), CWatchDog::kDefaultPeriod);
    dog.SetPeriodSecond(1);
    dog.Wakeup(L"WatchDogTest\\ended", &vig::EmergencyProc);
    // A second Wakeup while one watches does nothing.
    dog.Wakeup(L"WatchDogTest\\ended", &vig::EmergencyProc);
    dog.Shutdown();
    EXPECT_FALSE(dog.IsRunning());
    EXPECT_EQ(dog.PeriodSecond(), CWatchDog::kDefaultPeriod);
    vig::PumpMessagesFor(1500);
    EXPECT_EQ(Wakes(), 0) << "no call after Shutdown";
    dog.Shutdown();
    EXPECT_FALSE(dog.IsRunning());

    // It can watch again.
    dog.SetPeriodSecond(1);
    dog.Wakeup(L"WatchDogTest\\ended", &vig::EmergencyProc);
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return Wakes() == 1; }, 5000));
}

TEST_F(WatchDogTest, WithoutAStatusWindowTheEmergencyDoesNothing)
{
    vig::SetEmergencyWindow(nullptr);
    vig::EmergencyProc();
    vig::PumpMessagesFor(100);
    EXPECT_EQ(Wakes(), 0);
}

} // namespace
