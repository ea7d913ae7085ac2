// How the status window decides: which layout a status gives, when the window closes by itself,
// what a failed status read shows and when a sound plays. The printer's state comes from the
// simulated printers; the printing side's part (its status map and the stored status) is played by
// the test.

#include "StatusWindowFixture.h"

#include "Screenshot.h"

#include "base/WindowMessages.h"
#include "win/Handles.h"

#include <windows.h>

namespace {

using vigtest::CountOf;
using vigtest::ItemText;
using vigtest::kStatusTitle;
using vigtest::StatusWindowTest;

// Status titles of the reference model's table.
constexpr UINT kTitlePaperJam = 3510;
constexpr UINT kTitleSearching = 3527;
constexpr UINT kTitleCommunication = 3528; // 21 and 22
constexpr UINT kTitleOtherModel = 3525;    // 16
constexpr UINT kTitleOffline = 3582;       // 59

constexpr UINT_PTR kCommErrTimer = 11;
// Without a job, an error shows the detail layout.
constexpr char kDetailChosen[] = "CDetail::CheckDialogCondition : exit : return 2";
constexpr char kAnyChoice[] = "CDetail::CheckDialogCondition : exit : return";

class StatusEvaluationTest : public StatusWindowTest {
protected:
    void SetUp() override
    {
        StatusWindowTest::SetUp();
        m_key = PrinterUserKey();
        ASSERT_FALSE(m_key.empty());
        // The user's notice settings: the errors of notices 12 (a paper jam among them) and 14 (a
        // failed communication) pop up with a sound; the ready status does not.
        vigtest::WriteDword(m_key + L"\\Notify", L"012", 1);
        vigtest::WriteDword(m_key + L"\\Notify", L"014", 1);
        vigtest::WriteDword(m_key + L"\\Notify", L"001", 0);
        vigtest::WriteDword(m_key, L"SoundNotifyEnable", 1);
        ::DeleteFileW(vig::TraceScope::LogPath().c_str());
    }

    // The window's emergency update with the communication state the status thread would leave.
    void Emergency(HWND window, DWORD comStatus) const
    {
        vigtest::WriteDword(m_key, L"ComStatus", comStatus);
        ::SendMessageW(window, vig::WM_USERUPDATESTATUS, 1, 0);
    }

    static bool LogHas(const char* line, int times = 1, DWORD ms = 20000)
    {
        return vig::PumpMessagesUntil([&] { return CountOf(Log(), line) >= times; }, ms);
    }

    static void Finish(HWND window, std::future<int>& run)
    {
        if (::IsWindow(window)) ::PostMessageW(window, WM_COMMAND, IDOK, 0);
        int result = -1;
        EXPECT_TRUE(Ended(run, result));
    }

    std::wstring m_key;
};

TEST_F(StatusEvaluationTest, AWindowStartedForAPaperJamClosesByItselfOnceThePrinterIsReady)
{
    ASSERT_TRUE(s_printers.Control({"printer local", "preset paperjam"}));
    std::future<int> run = Start(1);
    const HWND window = WaitForWindow();
    ASSERT_NE(window, nullptr) << Log();
    ASSERT_TRUE(LogHas(kDetailChosen)) << Log();
    EXPECT_EQ(ItemText(window, kStatusTitle), DriverText(kTitlePaperJam));
    EXPECT_TRUE(::IsWindowVisible(window));
    std::string error;
    EXPECT_FALSE(vigtest::SaveScreenshot(L"detail-paperjam-en.png", error).empty()) << error;

    // Cleared at the printer: ready and normal, and the window may hide, so it ends.
    ASSERT_TRUE(s_printers.Control({"printer local", "preset idle"}));
    int result = -1;
    ASSERT_TRUE(Ended(run, result)) << Log();
    EXPECT_EQ(result, 0);
    const std::string log = Log();
    EXPECT_NE(log.find("CDetail::UpdateStatus : close dialog"), std::string::npos) << log;
    EXPECT_NE(log.find("InkMonitor Disable Clear 3"), std::string::npos);
}

TEST_F(StatusEvaluationTest, FailedReadsShowTheirStatusAndTheWatchdogNeverClosesTheWindow)
{
    const std::optional<std::vector<BYTE>> ready = vigtest::ReadBinary(m_key, L"Status");
    ASSERT_TRUE(ready && !ready->empty());
    ASSERT_TRUE(s_printers.Control({"printer local", "preset paperjam"}));
    std::future<int> run = Start(1);
    const HWND window = WaitForWindow();
    ASSERT_NE(window, nullptr) << Log();
    ASSERT_TRUE(LogHas(kDetailChosen)) << Log();

    // The communication states the status thread leaves: another model, a failure, off line.
    const struct {
        DWORD comStatus;
        UINT title;
    } states[] = {{3, kTitleOtherModel}, {4, kTitleCommunication}, {5, kTitleOffline}};
    for (const auto& state : states) {
        SCOPED_TRACE(state.comStatus);
        Emergency(window, state.comStatus);
        EXPECT_EQ(ItemText(window, kStatusTitle), DriverText(state.title));
    }

    // A ready status stored for the window: the table says close, but an emergency only refreshes.
    vigtest::WriteBinary(m_key, L"Status", *ready);
    Emergency(window, 1);
    EXPECT_NE(Log().find("CDetail::UpdateStatus : close dialog"), std::string::npos) << Log();
    EXPECT_TRUE(::IsWindow(window));
    Finish(window, run);
}

TEST_F(StatusEvaluationTest, DuringTheCommunicationGraceADetailWindowShowsItIsSearching)
{
    const std::wstring profile = vigtest::DriverDirectory() + L"\\PXS100.INI";
    ASSERT_TRUE(::WritePrivateProfileStringW(vigtest::kModel, L"CommErrDisableTime", L"60000", profile.c_str()));
    ASSERT_TRUE(s_printers.Control({"printer local", "power off"}));
    std::future<int> run = Start(2);
    const HWND window = WaitForWindow();
    ::WritePrivateProfileStringW(vigtest::kModel, L"CommErrDisableTime", L"0", profile.c_str());
    ASSERT_NE(window, nullptr) << Log();

    Emergency(window, 4);
    EXPECT_EQ(ItemText(window, kStatusTitle), DriverText(kTitleSearching));
    // The grace is over: the failure shows.
    ::SendMessageW(window, WM_TIMER, kCommErrTimer, 0);
    Emergency(window, 4);
    EXPECT_EQ(ItemText(window, kStatusTitle), DriverText(kTitleCommunication));
    Finish(window, run);
    ASSERT_TRUE(s_printers.Control({"printer local", "power on"}));
}

TEST_F(StatusEvaluationTest, TheSameSoundPlaysOnceWhileThePrintingSideKeepsTheStatus)
{
    ASSERT_TRUE(s_printers.Control({"printer local", "preset paperjam"}));
    std::future<int> run = Start(1);
    const HWND window = WaitForWindow();
    ASSERT_NE(window, nullptr) << Log();
    ASSERT_TRUE(LogHas(kDetailChosen)) << Log();

    // A job prints: the printing side's map exists and it hands the stored status over again and
    // again (state 1 each time).
    const vig::UniqueHandle map(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096,
                                                     (L"N_VIGS_" + std::wstring(vigtest::kPrinter)).c_str()));
    ASSERT_TRUE(map.IsValid());
    const int before = CountOf(Log(), "PlaySound : No.16003");
    for (int i = 0; i < 3; ++i) {
        const int choices = CountOf(Log(), kAnyChoice);
        vigtest::WriteDword(m_key, L"ComStatus", 1);
        ASSERT_TRUE(LogHas(kAnyChoice, choices + 1)) << i;
    }
    EXPECT_EQ(CountOf(Log(), "PlaySound : No.16003"), before + 1) << Log();
    Finish(window, run);
}

} // namespace
