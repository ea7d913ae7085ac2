// The ink-order reminder through the real status window against the simulated printer: the window's
// start prepares the stored levels and lifts the user's suppression; each status update keeps the
// levels it saw and, when the lowest falls through the stored level, starts the driver's pop-up
// program (sim/inkpop, which here only logs what it got and, like the library's side of a real
// pop-up, holds the pop-up's mutex until the test lets it go).

#include "StatusWindowFixture.h"

#include "order/portable/InkOrderPopupMutex.h"
#include "win/Handles.h"
#include "win/WinText.h"

#include <windows.h>

#include <string>

namespace {

using vigtest::CountOf;
using vigtest::StatusWindowTest;

constexpr wchar_t kReleaseEvent[] = L"VIG InkOrder Test Release";
constexpr char kDecision[] = "CDetail::PopupInkOrder";

class InkOrderReminderTest : public StatusWindowTest {
protected:
    void SetUp() override
    {
        StatusWindowTest::SetUp();
        m_key = PreparedUserKey();
        ASSERT_FALSE(m_key.empty());
        m_programLog = vigtest::FreshTempDir(L"inkorder-reminder") + L"\\PXINKPOP.LOG";
        ::SetEnvironmentVariableW(L"PXINKPOP_LOG", m_programLog.c_str());
        vigtest::WriteDword(m_key, L"IoEnablePopup", 1);
        for (int n = 1; n <= 6; ++n) {
            vigtest::WriteDword(m_key, (L"InkOrderLevel_" + std::to_wstring(n)).c_str(), 20);
            vigtest::DeleteValue(m_key, (L"InkOrderLast_" + std::to_wstring(n)).c_str());
        }
        vigtest::WriteDword(m_key, L"InkOrderDisable", 1);
        ::DeleteFileW(vig::TraceScope::LogPath().c_str());
    }
    void TearDown() override
    {
        ::SetEnvironmentVariableW(L"PXINKPOP_HOLD", nullptr);
        ::SetEnvironmentVariableW(L"PXINKPOP_RELEASE", nullptr);
        vigtest::DeleteValue(m_key, L"IoEnablePopup");
    }

    std::string ProgramLog() const
    {
        const std::vector<unsigned char> bytes = vigtest::ReadBytes(m_programLog);
        return std::string(bytes.begin(), bytes.end());
    }
    int Starts() const { return CountOf(ProgramLog(), "start "); }
    int Decisions() const { return CountOf(Log(), kDecision); }
    // Waits for `more` decisions after the `seen` ones.
    bool WaitForDecisions(int seen, int more, DWORD ms = 60000) const
    {
        return vig::PumpMessagesUntil([&] { return Decisions() >= seen + more; }, ms);
    }
    // The window for the local printer, reading its status every second.
    HWND OpenWindow()
    {
        m_run = Start(2);
        const HWND window = WaitForWindow();
        if (window) WaitForDecisions(0, 1);
        return window;
    }
    void CloseWindow(HWND window)
    {
        ::PostMessageW(window, WM_COMMAND, IDOK, 0);
        int result = -1;
        EXPECT_TRUE(Ended(m_run, result));
    }

    std::wstring m_key;
    std::wstring m_programLog;
    std::future<int> m_run;
    const vigtest::MonitoringInterval m_interval{1};
};

TEST_F(InkOrderReminderTest, TheWindowsStartPreparesTheLevelsAndLiftsTheSuppression)
{
    vigtest::DeleteValue(m_key, L"InkOrderLevel_2");
    vigtest::WriteDword(m_key, L"InkOrderLevel_4", 5);
    const HWND window = OpenWindow();
    ASSERT_NE(window, nullptr) << Log();
    EXPECT_EQ(vigtest::ReadDword(m_key, L"InkOrderDisable"), 0u);
    EXPECT_EQ(vigtest::ReadDword(m_key, L"InkOrderLevel_2"), 20u);
    EXPECT_EQ(vigtest::ReadDword(m_key, L"InkOrderLevel_4"), 5u);
    CloseWindow(window);
}

TEST_F(InkOrderReminderTest, BlackFallingThroughTwentyStartsThePopupOnceWhileItIsOpen)
{
    ASSERT_TRUE(Sim("ink BK 25"));
    const std::wstring mutex = vig::ToWide(vig::order::InkOrderPopupMutexName(vig::ToU16(m_key), u"PXINKPOP.EXE"));
    ::SetEnvironmentVariableW(L"PXINKPOP_HOLD", mutex.c_str());
    ::SetEnvironmentVariableW(L"PXINKPOP_RELEASE", kReleaseEvent);
    const vig::UniqueHandle release(::CreateEventW(nullptr, TRUE, FALSE, kReleaseEvent));
    ASSERT_TRUE(release.IsValid());
    const HWND window = OpenWindow();
    ASSERT_NE(window, nullptr) << Log();
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return vigtest::ReadDword(m_key, L"InkOrderLast_1") == 25u; }, 60000))
        << Log();
    EXPECT_EQ(Starts(), 0) << ProgramLog();

    ASSERT_TRUE(Sim("ink BK 19"));
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return ProgramLog().find("hold ") != std::string::npos; }, 60000))
        << Log();
    const std::string program = ProgramLog();
    EXPECT_NE(program.find("values NORVA PX-S100|NORVA PX-S100 Series|USB001|PX-S100|AUTO20|13646464|01020304|"
                           "01030405"),
              std::string::npos)
        << program;
    EXPECT_NE(program.find("auto yes"), std::string::npos) << program;
    // While the pop-up is open, the due reminder starts nothing more.
    const int seen = Decisions();
    ASSERT_TRUE(WaitForDecisions(seen, 2)) << Log();
    EXPECT_EQ(Starts(), 1) << ProgramLog();
    EXPECT_GE(CountOf(Log(), "InkOrder PopUp is already open"), 1) << Log();
    EXPECT_EQ(vigtest::ReadDword(m_key, L"InkOrderLast_1"), 19u);

    // What the dialog's "remind me later" does: the next border, 10. Nothing is due until black is
    // below it.
    for (int n = 1; n <= 6; ++n) vigtest::WriteDword(m_key, (L"InkOrderLevel_" + std::to_wstring(n)).c_str(), 10);
    ::SetEvent(release.Get());
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return ProgramLog().find("outcome ") != std::string::npos; }, 60000));
    const int after = Decisions();
    ASSERT_TRUE(WaitForDecisions(after, 2)) << Log();
    EXPECT_EQ(Starts(), 1) << ProgramLog();
    CloseWindow(window);
}

TEST_F(InkOrderReminderTest, TheUsersSwitchOffStartsNothing)
{
    vigtest::WriteDword(m_key, L"IoEnablePopup", 0);
    ASSERT_TRUE(Sim("ink BK 19"));
    const HWND window = OpenWindow();
    ASSERT_NE(window, nullptr) << Log();
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return CountOf(Log(), "EnablePopup is 0") >= 2; }, 60000)) << Log();
    EXPECT_EQ(Starts(), 0) << ProgramLog();
    EXPECT_EQ(vigtest::ReadDword(m_key, L"InkOrderLast_1"), std::nullopt);
    CloseWindow(window);
}

TEST_F(InkOrderReminderTest, TheUsersSuppressionStartsNothingButTheLevelsAreKept)
{
    const HWND window = OpenWindow();
    ASSERT_NE(window, nullptr) << Log();
    // What the dialog's cancel does, once the window has started.
    vigtest::WriteDword(m_key, L"InkOrderDisable", 1);
    ASSERT_TRUE(Sim("ink BK 19"));
    ASSERT_TRUE(Sim("ink CY 60"));
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return vigtest::ReadDword(m_key, L"InkOrderLast_2") == 60u; }, 60000))
        << Log();
    const int seen = Decisions();
    ASSERT_TRUE(WaitForDecisions(seen, 2)) << Log();
    EXPECT_EQ(Starts(), 0) << ProgramLog();
    EXPECT_EQ(vigtest::ReadDword(m_key, L"InkOrderLast_1"), 19u);
    EXPECT_EQ(vigtest::ReadDword(m_key, L"InkOrderLast_3"), 100u);
    EXPECT_EQ(vigtest::ReadDword(m_key, L"InkOrderLast_4"), 100u);
    EXPECT_EQ(vigtest::ReadDword(m_key, L"InkOrderLast_5"), std::nullopt); // the printer has four inks
    CloseWindow(window);
}

TEST_F(InkOrderReminderTest, WithoutAPopupProgramNothingStartsButTheLevelsAreKept)
{
    const vigtest::EditedFile script(vigtest::DriverDirectory() + L"\\PXS100.INS",
                                     "\"DepExe\", DRIVERDIR+\"\\PXINKPOP.EXE\"", "\"DepExe\", \"\"");
    ASSERT_TRUE(script.Replaced());
    ASSERT_TRUE(Sim("ink BK 19"));
    const HWND window = OpenWindow();
    ASSERT_NE(window, nullptr) << Log();
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return CountOf(Log(), "CallInkOrder = 1") >= 2; }, 60000)) << Log();
    EXPECT_EQ(Starts(), 0) << ProgramLog();
    EXPECT_EQ(vigtest::ReadDword(m_key, L"InkOrderLast_1"), 19u);
    CloseWindow(window);
}

} // namespace
