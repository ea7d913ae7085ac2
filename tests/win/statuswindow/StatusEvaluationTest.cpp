// How the status window decides: which layout a status gives, when the window closes by itself,
// what a failed status read shows and when a sound plays. The printer's state comes from the
// simulated printers; the printing side's part (its status map and the stored status) is played by
// the test.

#include "StatusWindowFixture.h"

#include "RecordBlockBuilder.h"
#include "Screenshot.h"
#include "SpooledJob.h"

#include "base/WindowMessages.h"
#include "win/Handles.h"

#include <windows.h>

#include <chrono>
#include <cstdio>

namespace {

using vigtest::CountOf;
using vigtest::WindowText;
using vigtest::ItemText;
using vigtest::kStatusTitle;
using vigtest::StatusWindowTest;

// Status titles of the reference model's table.
constexpr UINT kTitlePaperJam = 3510;
constexpr UINT kTitleSearching = 3527;
constexpr UINT kTitleCommunication = 3528; // 21 and 22
constexpr UINT kTitleOtherModel = 3525;    // 16
constexpr UINT kTitleOffline = 3582;       // 59

constexpr UINT kTitleReady = 3504;        // 1
constexpr UINT kTitleInkLow = 3555;       // 20
constexpr UINT kTitleInkEnd = 3524;       // 2

constexpr UINT_PTR kCommErrTimer = 11;
using vigtest::kDocumentName;
constexpr char kChoice[] = "CDetail::CheckDialogCondition : exit : return ";

// The dialog type the window chose last, from its trace; 0 before the first choice.
int LastChoice(const std::string& log)
{
    const std::size_t at = log.rfind(kChoice);
    return at == std::string::npos ? 0 : std::atoi(log.c_str() + at + sizeof kChoice - 1);
}

// Without a job, an error shows the detail layout.
constexpr char kDetailChosen[] = "CDetail::CheckDialogCondition : exit : return 2";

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
        // No question about a tray icon over the window's pictures.
        vigtest::WriteDword(m_key, L"TrayIconEnable", 0);
        ::DeleteFileW(vig::TraceScope::LogPath().c_str());
    }

    // The window's emergency update while the printing side is active (its status map exists), with
    // the communication state it leaves. The map lives only for the call, so the status thread keeps
    // asking the printer.
    void Emergency(HWND window, DWORD comStatus) const
    {
        const vig::UniqueHandle map = PrintingSideMap();
        ASSERT_TRUE(map.IsValid());
        vigtest::WriteDword(m_key, L"ComStatus", comStatus);
        ::SendMessageW(window, vig::WM_USERUPDATESTATUS, 1, 0);
    }

    static vig::UniqueHandle PrintingSideMap()
    {
        return vig::UniqueHandle(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096,
                                                      (L"N_VIGS_" + std::wstring(vigtest::kPrinter)).c_str()));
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
    const vig::UniqueHandle map = PrintingSideMap();
    ASSERT_TRUE(map.IsValid());
    const int before = CountOf(Log(), "PlaySound : No.16003");
    for (int i = 0; i < 3; ++i) {
        const int choices = CountOf(Log(), kChoice);
        vigtest::WriteDword(m_key, L"ComStatus", 1);
        ASSERT_TRUE(LogHas(kChoice, choices + 1)) << i;
    }
    EXPECT_EQ(CountOf(Log(), "PlaySound : No.16003"), before + 1) << Log();
    Finish(window, run);
}

struct Language {
    const char* tag;
    const wchar_t* resources;
};

class StatusScenarioTest : public StatusEvaluationTest, public testing::WithParamInterface<Language> {
protected:
    static bool Choose(int type, DWORD ms = 30000)
    {
        return vig::PumpMessagesUntil([&] { return LastChoice(Log()) == type; }, ms);
    }
    void Shot(const std::string& what) const
    {
        const std::string name = what + "-" + GetParam().tag + ".png";
        std::string error;
        EXPECT_FALSE(vigtest::SaveScreenshot(std::wstring(name.begin(), name.end()), error).empty()) << error;
    }
    std::wstring Text(UINT id) const { return DriverText(id, GetParam().resources); }
    bool Sim(const std::string& line) const { return s_printers.Local({line}); }
    // The printer takes the spooled job (12 pages), and the window starts as the driver's print path
    // starts it: hidden, following the job it names.
    std::future<int> StartForJob(const vigtest::SpooledJob& spooled) const
    {
        char start[96] = {};
        std::snprintf(start, sizeof start, "job start id %lu doc \"%s\" pages 12",
                      static_cast<unsigned long>(spooled.Id()), "Quarterly report.pdf");
        EXPECT_TRUE(Sim(start));
        const std::string text = std::to_string(spooled.Id());
        const std::u16string id(text.begin(), text.end());
        return Start(3, vigtest::RecordBlockBytes({{10, id}, {11, u"1"}}, {0}), vigtest::kPrinter,
                     GetParam().resources);
    }
};

TEST_P(StatusScenarioTest, TheWindowFollowsThePrinterThroughAJob)
{
    // Notices 9 (ink low) and 11 (no answer) are errors too.
    vigtest::WriteDword(m_key + L"\\Notify", L"009", 1);
    vigtest::WriteDword(m_key + L"\\Notify", L"011", 1);
    const vigtest::MonitoringInterval fast(2);
    vigtest::SpooledJob spooled(vigtest::kPrinter, L"Quarterly report.pdf");
    ASSERT_NE(spooled.Id(), 0u);
    std::future<int> run = StartForJob(spooled);
    const HWND window = WaitForWindow();
    ASSERT_NE(window, nullptr) << Log();
    ASSERT_TRUE(Choose(3)) << Log();
    EXPECT_EQ(ItemText(window, kDocumentName), L"Quarterly report.pdf");
    EXPECT_EQ(WindowText(window), std::wstring(vigtest::kPrinter) + L" - " + vigtest::kPort);
    EXPECT_FALSE(::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) << "in front, not on top";
    Shot("progress");

    // Minimized, the title tells how far the job is: 3 of 12 pages.
    ::ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(Sim("job step 3"));
    const bool prefixed = vig::PumpMessagesUntil([&] { return WindowText(window).rfind(L"(25%) ", 0) == 0; }, 20000);
    const std::wstring title = WindowText(window);
    EXPECT_TRUE(prefixed) << std::string(title.begin(), title.end());
    Shot("progress-minimized-title");
    ::ShowWindow(window, SW_RESTORE);

    // Errors while the job prints bring the pop-up layout to the front.
    const struct {
        const char* preset;
        UINT title;
        const char* shot;
    } errors[] = {{"preset paperjam", kTitlePaperJam, "popup-paperjam"},
                  {"preset inklow", kTitleInkLow, "popup-inklow"},
                  {"preset inkend", kTitleInkEnd, "popup-inkend"}};
    for (const auto& error : errors) {
        SCOPED_TRACE(error.preset);
        ASSERT_TRUE(Sim("refill") && Sim("preset idle") && Sim(error.preset));
        ASSERT_TRUE(vig::PumpMessagesUntil([&] { return ItemText(window, kStatusTitle) == Text(error.title); }, 30000))
            << Log();
        EXPECT_EQ(LastChoice(Log()), 1);
        EXPECT_TRUE(::IsWindowVisible(window));
        Shot(error.shot);
    }

    // Cleared: back to the progress layout.
    ASSERT_TRUE(Sim("refill") && Sim("preset idle"));
    ASSERT_TRUE(Choose(3)) << Log();

    // The job ends and the printer is ready: the window that started for the job closes.
    ASSERT_TRUE(Sim("job finish"));
    int result = -1;
    ASSERT_TRUE(Ended(run, result)) << Log();
    EXPECT_EQ(result, 0);

    // Opened by the user: the detail layout, which stays through a switched-off printer and back.
    run = Start(2, {}, vigtest::kPrinter, GetParam().resources);
    const HWND detail = WaitForWindow();
    ASSERT_NE(detail, nullptr) << Log();
    ASSERT_TRUE(Choose(2)) << Log();
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return ItemText(detail, kStatusTitle) == Text(kTitleReady); }, 30000));
    Shot("detail");
    ASSERT_TRUE(Sim("power off"));
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return ItemText(detail, kStatusTitle) == Text(kTitleCommunication); },
                                       60000))
        << Log();
    EXPECT_EQ(LastChoice(Log()), 2);
    Shot("detail-poweroff");
    ASSERT_TRUE(Sim("power on"));
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return ItemText(detail, kStatusTitle) == Text(kTitleReady); }, 30000));
    Finish(detail, run);
}

// A job that prints when the printer is switched off stays with the window, as a spooled job does:
// the window shows the failed communication with the job's name still in it, and once the printer
// is back the job prints on and the window goes back to its progress layout.
TEST_P(StatusScenarioTest, AJobStaysWithTheWindowThroughAPowerOff)
{
    vigtest::WriteDword(m_key + L"\\Notify", L"011", 1);
    const vigtest::MonitoringInterval fast(2);
    vigtest::SpooledJob spooled(vigtest::kPrinter, L"Quarterly report.pdf");
    ASSERT_NE(spooled.Id(), 0u);
    std::future<int> run = StartForJob(spooled);
    const HWND window = WaitForWindow();
    ASSERT_NE(window, nullptr) << Log();
    ASSERT_TRUE(Choose(3)) << Log();
    ASSERT_TRUE(Sim("job step 3"));
    vig::PumpMessagesFor(1500);
    Shot("job-before-poweroff");

    ASSERT_TRUE(Sim("power off"));
    ASSERT_TRUE(
        vig::PumpMessagesUntil([&] { return ItemText(window, kStatusTitle) == Text(kTitleCommunication); }, 60000))
        << Log();
    // Some seconds more: the job is not dropped while the printer cannot be reached.
    vig::PumpMessagesFor(8000);
    EXPECT_TRUE(::IsWindow(window) && ::IsWindowVisible(window)) << "the window closed while the printer was off";
    EXPECT_EQ(ItemText(window, kStatusTitle), Text(kTitleCommunication));
    EXPECT_EQ(ItemText(window, kDocumentName), L"Quarterly report.pdf");
    EXPECT_EQ(run.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    Shot("job-poweroff");

    ASSERT_TRUE(Sim("power on"));
    ASSERT_TRUE(vig::PumpMessagesUntil(
        [&] { return LastChoice(Log()) == 3 && ItemText(window, kStatusTitle) != Text(kTitleCommunication); }, 60000))
        << Log();
    ASSERT_TRUE(Sim("job step 6"));
    vig::PumpMessagesFor(1500);
    EXPECT_EQ(ItemText(window, kDocumentName), L"Quarterly report.pdf");
    Shot("job-after-poweroff");

    // The job ends: the window that started for it closes.
    ASSERT_TRUE(Sim("job finish"));
    int result = -1;
    ASSERT_TRUE(Ended(run, result)) << Log();
    EXPECT_EQ(result, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, StatusScenarioTest,
                         testing::Values(Language{"en", L"PXRES409.DLL"}, Language{"de", L"PXRES407.DLL"}),
                         [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.tag); });

} // namespace
