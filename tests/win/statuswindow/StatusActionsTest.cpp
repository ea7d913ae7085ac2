// What the status window does on its commands and on a job that waits: the job reset and its
// retries as the simulated printer receives them, the close button while jobs remain, the service
// call, a wait reason handed to the wait dialogs, the version dialog, trouble-shooting (the driver's
// steps and the utility library), what the support and launcher buttons open, deleting the followed
// jobs from the spooler, and a tray alert over the window from the printer's side to its end.

#include "StatusWindowFixture.h"

#include "BrowserHook.h"
#include "ImportPatch.h"
#include "PrinterAttributes.h"
#include "RecordBlockBuilder.h"
#include "Screenshot.h"
#include "RegistryValues.h"
#include "SpooledJob.h"

#include "base/WindowMessages.h"
#include "win/Handles.h"

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using vigtest::CountOf;
using vigtest::FollowedJob;
using vigtest::StatusWindowTest;
using vigtest::WindowCloser;

constexpr int kStopButton = 308;
constexpr int kPauseButton = 309;
constexpr int kCancelButton = 310;
constexpr int kServiceCall = 91;
constexpr int kTroubleButton = 215;
constexpr int kSubButton = 325;
constexpr int kSupportButton = 386;
constexpr int kChipInfoButton = 30600;

constexpr UINT kTitlePaperJam = 3510;
constexpr UINT kOfflineCancelCaption = 1614;

constexpr wchar_t kUtilityKey[] = L"Software\\NORVA\\SimUtility";
constexpr wchar_t kLauncherKey[] = L"Software\\NORVA\\SimLauncher";

// The steps dialog's controls.
constexpr int kStepPicture = 230;
constexpr int kStepText = 231;
constexpr int kStepBack = 232;
constexpr int kStepNext = 233;
constexpr int kStepClose = 234;

bool Visible(HWND dialog, int id) { return ::IsWindowVisible(::GetDlgItem(dialog, id)) != FALSE; }
bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

// A shown top-level window of this process with this caption; null after `ms`.
HWND WaitForShown(const wchar_t* caption, DWORD ms = 10000)
{
    HWND found = nullptr;
    vig::PumpMessagesUntil(
        [&] {
            found = ::FindWindowW(nullptr, caption);
            DWORD process = 0;
            if (found) ::GetWindowThreadProcessId(found, &process);
            return found && process == ::GetCurrentProcessId() && ::IsWindowVisible(found);
        },
        ms);
    return found && ::IsWindowVisible(found) ? found : nullptr;
}

// A command handled on the window's own thread; false when it did not come back within 10 s (it
// would have opened something modal).
bool Command(HWND window, int id)
{
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(window, WM_COMMAND, static_cast<WPARAM>(id), 0, SMTO_NORMAL, 10000, &result) != 0;
}

DWORD UtilityCalls(const wchar_t* function) { return vigtest::ReadDword(kUtilityKey, function).value_or(0); }

// The spooler that Wine lacks: EnumJobsW always fails and SetJobW takes no delete command. The
// test's spooler lists the jobs that the test spooled (level 2, with their IDs) until they are
// deleted, and records what was deleted; the calls still reach Wine's spooler.
struct TestSpooler {
    std::mutex lock;
    std::vector<DWORD> jobs;
    std::vector<DWORD> deleted;
    std::atomic<int> enumerations{0};
} g_spooler;

BOOL WINAPI ListSpooledJobs(HANDLE printer, DWORD firstJob, DWORD jobCount, DWORD level, LPBYTE buffer, DWORD bufferSize,
                            LPDWORD needed, LPDWORD returned)
{
    ++g_spooler.enumerations;
    if (!needed || !returned) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *needed = 0;
    *returned = 0;
    if (level != 2) {
        ::SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    std::vector<DWORD> listed;
    {
        const std::lock_guard<std::mutex> lock(g_spooler.lock);
        for (DWORD id : g_spooler.jobs) {
            DWORD size = 0;
            ::GetJobW(printer, id, 1, nullptr, 0, &size);
            if (size != 0 && std::find(g_spooler.deleted.begin(), g_spooler.deleted.end(), id) == g_spooler.deleted.end())
                listed.push_back(id);
        }
    }
    const std::size_t first = std::min<std::size_t>(firstJob, listed.size());
    const std::size_t count = std::min<std::size_t>(jobCount, listed.size() - first);
    *needed = static_cast<DWORD>(count * sizeof(JOB_INFO_2W));
    if (count == 0) return TRUE;
    if (!buffer || bufferSize < *needed) {
        ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    for (std::size_t i = 0; i < count; ++i) {
        JOB_INFO_2W job{};
        job.JobId = listed[first + i];
        std::memcpy(buffer + i * sizeof job, &job, sizeof job);
    }
    *returned = static_cast<DWORD>(count);
    return TRUE;
}

BOOL WINAPI ControlSpooledJob(HANDLE printer, DWORD id, DWORD level, LPBYTE job, DWORD command)
{
    if (command == JOB_CONTROL_DELETE) {
        const std::lock_guard<std::mutex> lock(g_spooler.lock);
        g_spooler.deleted.push_back(id);
    }
    return ::SetJobW(printer, id, level, job, command);
}

class StatusActionsTest : public StatusWindowTest {
protected:
    void SetUp() override
    {
        StatusWindowTest::SetUp();
        m_key = PreparedUserKey();
        ASSERT_FALSE(m_key.empty());
        ::DeleteFileW(vig::TraceScope::LogPath().c_str());
    }

    // The commands the printer received last, as its "show" lists them.
    static std::string Received()
    {
        std::string output;
        Sim("show", &output);
        const std::size_t at = output.find("last commands: ");
        return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
    }

    // Whether the followed job prints on once the printer is fast (its progress moves within 20 s);
    // the printer's job list is left in `jobs`.
    static bool PrintsOn(std::string& jobs)
    {
        if (!Sim("job set ppm 600")) return false;
        return vig::PumpMessagesUntil(
            [&] {
                Sim("show jobs", &jobs);
                const std::size_t at = jobs.find("progress   ");
                return at != std::string::npos && std::atoi(jobs.c_str() + at + 11) > 0;
            },
            20000);
    }

    // Waits until the printer's job list ("show jobs", left in `jobs`) holds `text`; false after 20 s.
    static bool JobsShow(const std::string& text, std::string& jobs)
    {
        return vig::PumpMessagesUntil(
            [&] {
                Sim("show jobs", &jobs);
                return jobs.find(text) != std::string::npos;
            },
            20000);
    }

    // A window on the printer's current state whose trouble-shooting button is offered; null when none
    // came within the time.
    static HWND StartWithTroubleShooting(std::future<int>& run)
    {
        run = Start(2);
        const HWND window = WaitForWindow();
        if (!window) return nullptr;
        const HWND button = ::GetDlgItem(window, kTroubleButton);
        const bool offered =
            vig::PumpMessagesUntil([&] { return ::IsWindowVisible(button) && ::IsWindowEnabled(button); }, 20000);
        return offered ? window : nullptr;
    }

    static void Finish(HWND window, std::future<int>& run)
    {
        if (::IsWindow(window)) ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        int result = -1;
        EXPECT_TRUE(Ended(run, result));
    }

    std::wstring m_key;
};

TEST_F(StatusActionsTest, TheJobResetIsRetriedWhileThePrinterIsBusyUpToThreeCommands)
{
    const struct {
        const char* answer;
        int commands;
    } cases[] = {{"busy", 3}, {"na", 3}, {"ok", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ASSERT_TRUE(s_printers.Reset());
        FollowedJob job = FollowJob();
        ASSERT_NE(job.window, nullptr) << Log();
        ASSERT_TRUE(Sim(std::string("rj answer ") + c.answer + " always"));
        // The reset channel's worker opens its channel a moment after the window starts.
        vig::PumpMessagesUntil([] { return false; }, 3000);
        // Opened by the user, the window stays when the stopped job is gone and the retries go on.
        ::SendMessageW(job.window, vig::WM_USERDETAIL, 0, 0);
        ::SendMessageW(job.window, WM_COMMAND, kStopButton, 0);
        // The reset names the followed job and its host name "JOB n" (type 1), byte for byte.
        char expected[96] = {};
        const unsigned long id = job.spooled->Id();
        std::snprintf(expected, sizeof expected, "rj job 0x%08lX, name type 1, %u name bytes: ", id,
                      static_cast<unsigned>(4 + std::to_string(id).size()));
        ASSERT_TRUE(vig::PumpMessagesUntil([&] { return CountOf(Received(), expected) >= c.commands; }, 20000))
            << Received() << "\n" << Log();
        // 500 ms apart: a fourth would have come by now.
        vig::PumpMessagesUntil([] { return false; }, 2500);
        EXPECT_EQ(CountOf(Received(), expected), c.commands) << Received();
        EXPECT_EQ(CountOf(Log(), "Send command !!"), c.commands) << Log();
        Finish(job.window, job.run);
        ::DeleteFileW(vig::TraceScope::LogPath().c_str());
    }
}

TEST_F(StatusActionsTest, StopCancelAndPausePressedAtOnceAfterTheWindowOpensReachThePrinter)
{
    // The printer's channels cannot open until the fault ends: the buttons are pressed while the
    // window's command channels are still opening.
    const struct {
        const char* what;
        int button;
        const char* jobEvent; // what the progress interface did to the job
        bool reset;           // the printer also got the job reset
    } cases[] = {
        {"stop", kStopButton, "command 3 (delete), reason 0x00010000", true},
        {"cancel", kCancelButton, "command 3 (delete), reason 0x00010000", false},
        {"pause", kPauseButton, "command 1 (pause)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(s_printers.Reset());
        ASSERT_TRUE(Sim("fault drop open"));
        FollowedJob job = FollowJob();
        ASSERT_NE(job.window, nullptr) << Log();
        ::SendMessageW(job.window, WM_COMMAND, static_cast<WPARAM>(c.button), 0);
        ASSERT_TRUE(Sim("fault none"));
        std::string jobs;
        EXPECT_TRUE(JobsShow(c.jobEvent, jobs)) << jobs << "\n" << Log();
        if (c.reset) {
            char expected[48] = {};
            std::snprintf(expected, sizeof expected, "rj job 0x%08lX", static_cast<unsigned long>(job.spooled->Id()));
            EXPECT_TRUE(vig::PumpMessagesUntil([&] { return CountOf(Received(), expected) == 1; }, 20000))
                << Received() << "\n"
                << Log();
            EXPECT_NE(Log().find("Reset channel not open yet: the command waits for it"), std::string::npos) << Log();
        }
        Finish(job.window, job.run);
        ::DeleteFileW(vig::TraceScope::LogPath().c_str());
    }
}

TEST_F(StatusActionsTest, TheCloseButtonHidesTheWindowWhileJobsRemain)
{
    FollowedJob job = FollowJob();
    ASSERT_NE(job.window, nullptr) << Log();
    // Brought up as the user would, then closed with the plain close button.
    ::SendMessageW(job.window, vig::WM_USERDETAIL, 0, 0);
    ::SendMessageW(job.window, WM_COMMAND, IDOK, 0);
    EXPECT_NE(Log().find("Hide the window"), std::string::npos) << Log();
    EXPECT_TRUE(::IsWindow(job.window));
    EXPECT_FALSE(::IsWindowVisible(job.window));
    Finish(job.window, job.run);
}

TEST_F(StatusActionsTest, TheServiceCallShowsItsValueAndNothingWhenItIsEmpty)
{
    const std::wstring key = L"Software\\NORVA\\VIG3\\VIGData";
    vigtest::WriteString(key, vigtest::kPrinter, L"");
    std::future<int> run = Start(2);
    const HWND window = WaitForWindow();
    ASSERT_NE(window, nullptr) << Log();
    // Empty: the command returns without a message box. The trace drops a line that another thread
    // writes at the same moment, so a command that left no line is given again.
    for (int attempt = 0; attempt < 3 && Log().find("Service call : \n") == std::string::npos; ++attempt) {
        ::SendMessageW(window, WM_COMMAND, kServiceCall, 0);
        EXPECT_EQ(::FindWindowW(nullptr, L"Service Call Error!"), nullptr);
    }
    EXPECT_NE(Log().find("Service call : \n"), std::string::npos) << Log();

    vigtest::WriteString(key, vigtest::kPrinter, L"E-10 call the service");
    ::PostMessageW(window, WM_COMMAND, kServiceCall, 0);
    HWND box = nullptr;
    EXPECT_TRUE(vig::PumpMessagesUntil([&] { return (box = ::FindWindowW(nullptr, L"Service Call Error!")) != nullptr; },
                                       10000));
    if (box) ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    vigtest::DeleteValue(key, vigtest::kPrinter);
    Finish(window, run);
}

TEST_F(StatusActionsTest, AWaitReasonHandedToTheWaitDialogsIsClearedWhenSolved)
{
    FollowedJob job = FollowJob();
    ASSERT_NE(job.window, nullptr) << Log();
    ASSERT_TRUE(Sim("job wait add feedtray"));
    ASSERT_TRUE(vig::PumpMessagesUntil([] { return CountOf(Log(), "Exit CDetail::OnProgressIFWait") >= 1; }, 30000)) << Log();
    const std::string log = Log();
    EXPECT_NE(log.find("*** Tray position Alert(2) start ***"), std::string::npos) << log;
    EXPECT_NE(log.find("iResult = 1, *** Tray position Alert(2) end ***"), std::string::npos) << log;
    EXPECT_NE(log.find("dwWaitReason = 0x00008000"), std::string::npos) << log;
    // The meter acknowledges the cleared reason at the printer.
    std::string jobs;
    ASSERT_TRUE(JobsShow("0x00000000 pending, 0x00008000 acknowledged", jobs)) << jobs;
    Finish(job.window, job.run);
}

TEST_F(StatusActionsTest, TheSystemMenuOpensTheVersionDialog)
{
    std::future<int> run = Start(2);
    const HWND window = WaitForWindow();
    ASSERT_NE(window, nullptr) << Log();
    ::PostMessageW(window, WM_SYSCOMMAND, 912, 0);
    HWND dialog = nullptr;
    const bool shown = vig::PumpMessagesUntil(
        [&] { return (dialog = ::FindWindowW(nullptr, L"Version information")) != nullptr && ::IsWindowVisible(dialog); },
        10000);
    if (!shown) {
        ADD_FAILURE() << Log();
        Finish(window, run);
        return;
    }
    // The library's own line: this library's product version.
    EXPECT_EQ(vigtest::ItemText(dialog, 291).rfind(L"Ver. ", 0), 0u) << std::string(1, ' ');
    std::string error;
    EXPECT_FALSE(vigtest::SaveScreenshot(L"version-dialog.png", error).empty()) << error;
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(vig::PumpMessagesUntil([&] { return CountOf(Log(), "Result = 1") >= 1; }, 10000)) << Log();
    Finish(window, run);
}

TEST_F(StatusActionsTest, TheCartridgeButtonOpensTheCartridgeInformation)
{
    std::future<int> run = Start(2);
    const HWND window = WaitForWindow();
    ASSERT_NE(window, nullptr) << Log();
    ::PostMessageW(window, WM_COMMAND, kChipInfoButton, 0);
    const HWND dialog = WaitForShown(L"Cartridge Information");
    if (!dialog) {
        ADD_FAILURE() << Log();
        Finish(window, run);
        return;
    }
    // The reference printer's four chips are read; the two positions without an ink have none.
    constexpr int kVerdicts[] = {30619, 30624, 30629, 30634, 30639, 30644};
    EXPECT_TRUE(vig::PumpMessagesUntil([&] { return !vigtest::ItemText(dialog, kVerdicts[5]).empty(); }, 30000))
        << Log();
    EXPECT_EQ(vigtest::ItemText(dialog, 30616), L"NV-61 Black");
    EXPECT_EQ(vigtest::ItemText(dialog, kVerdicts[3]), L"Genuine NORVA");
    EXPECT_EQ(vigtest::ItemText(dialog, kVerdicts[4]), L"Not known");
    EXPECT_EQ(::GetWindow(dialog, GW_OWNER), window);
    // The icons of the status's four inks; none where the printer has no ink.
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(::SendDlgItemMessageW(dialog, 420 + row, STM_GETICON, 0, 0) != 0, row < 4) << "row " << row;
    // A second press while it is open opens no second dialog.
    ::PostMessageW(window, WM_COMMAND, kChipInfoButton, 0);
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(vig::PumpMessagesUntil([&] { return !::IsWindow(dialog); }, 10000));
    EXPECT_EQ(CountOf(Log(), "CInkInfoDlg::DoModal"), CountOf(Log(), "CDetail::OnChipInfo")) << Log();
    EXPECT_GE(CountOf(Log(), "CInkInfoDlg::DoModal"), 1);
    Finish(window, run);
}

// The driver's ink-monitor program (sim/inkmonitor) that the window's ink monitor starts: its log,
// each line "KEY VALUE".
struct InkMonitorProgram {
    InkMonitorProgram() : log(vigtest::FreshTempDir(L"inkmonitor-e2e") + L"\\PXINKMON.LOG")
    {
        ::SetEnvironmentVariableW(L"PXINKMON_LOG", log.c_str());
    }
    ~InkMonitorProgram() { ::SetEnvironmentVariableW(L"PXINKMON_LOG", nullptr); }
    std::string Log() const
    {
        const std::vector<unsigned char> bytes = vigtest::ReadBytes(log);
        return std::string(bytes.begin(), bytes.end());
    }
    int Starts() const { return CountOf(Log(), "start "); }
    const std::wstring log;
};

// The package window of another process (the ink-monitor program's), shown; null when none.
HWND ShownPackageWindow()
{
    const HWND found = ::FindWindowW(nullptr, L"Print Package Information");
    return found && ::IsWindowVisible(found) ? found : nullptr;
}

TEST_F(StatusActionsTest, BlackRunningLowWhileAJobPrintsShowsItsPackageOnceUntilTheUserSaysNoMore)
{
    const InkMonitorProgram program;
    vigtest::DeleteTree(m_key + L"\\IC_JP");
    const vigtest::MonitoringInterval interval(1);
    FollowedJob job = FollowJob();
    ASSERT_NE(job.window, nullptr) << Log();
    ASSERT_TRUE(Sim("ink BK 8"));
    ASSERT_TRUE(Sim("warn add 0x10"));
    // The job moves on, and each progress update runs the ink monitor's pass.
    auto stepUntil = [&](const std::function<bool()>& done, DWORD ms) {
        const DWORD start = ::GetTickCount();
        while (!done()) {
            if (::GetTickCount() - start > ms) return false;
            Sim("job step 0");
            vig::PumpMessagesUntil(done, 1000);
        }
        return true;
    };
    HWND popup = nullptr;
    ASSERT_TRUE(stepUntil([&] { return (popup = ShownPackageWindow()) != nullptr; }, 90000)) << program.Log() << "\n"
                                                                                             << Log();
    const std::string started = program.Log();
    EXPECT_NE(started.find("values NORVA PX-S100|NORVA PX-S100 Series|USB001|PX-S100|00|L"), std::string::npos)
        << started;
    EXPECT_NE(started.find("call PrPackagePopUp"), std::string::npos) << started;
    EXPECT_EQ(vigtest::ReadDword(m_key + L"\\IC_JP\\PopupInk00", L"Popup"), 1u);
    // The black package: its front, 20 pixels in from the picture's frame on the middle row, as the
    // screen shows it (the window is another process's).
    {
        const HWND picture = ::GetDlgItem(popup, 31143);
        RECT client{};
        ::GetClientRect(picture, &client);
        POINT middle{0, client.bottom / 2};
        ::MapWindowPoints(picture, nullptr, &middle, 1);
        const HDC screen = ::GetDC(nullptr);
        COLORREF front = CLR_INVALID;
        for (int x = 0; x < client.right; ++x) {
            if (::GetPixel(screen, middle.x + x, middle.y) == RGB(64, 64, 64)) {
                front = ::GetPixel(screen, middle.x + x + 20, middle.y);
                break;
            }
        }
        ::ReleaseDC(nullptr, screen);
        EXPECT_EQ(front, RGB(30, 30, 30));
    }
    std::string error;
    EXPECT_FALSE(vigtest::SaveScreenshot(L"ink-monitor-package.png", error).empty()) << error;

    // Black runs out while its window is open: the ink-end notice is allowed, but the open window of
    // that ink keeps it from starting another.
    ASSERT_TRUE(Sim("preset inkend BK"));
    EXPECT_TRUE(stepUntil([&] { return CountOf(Log(), "Mutex Find") >= 1; }, 60000)) << Log();
    EXPECT_EQ(program.Starts(), 1) << program.Log();

    // No further notices for this ink: the box ticked, the window closed.
    ::SendMessageW(::GetDlgItem(popup, 31144), BM_CLICK, 0, 0);
    ::PostMessageW(::GetDlgItem(popup, 31142), BM_CLICK, 0, 0);
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return !::IsWindow(popup); }, 30000));
    EXPECT_TRUE(vig::PumpMessagesUntil(
        [&] { return program.Log().find("outcome PrPackagePopUp returned") != std::string::npos; }, 30000))
        << program.Log();
    EXPECT_EQ(vigtest::ReadDword(m_key + L"\\IC_JP\\PopupInk00", L"IsPopup"), 1u);
    const int refused = CountOf(Log(), "PopupCheck FALSE");
    EXPECT_TRUE(stepUntil([&] { return CountOf(Log(), "PopupCheck FALSE") > refused + 1; }, 60000)) << Log();
    EXPECT_EQ(program.Starts(), 1) << program.Log();
    EXPECT_EQ(ShownPackageWindow(), nullptr);
    Finish(job.window, job.run);
}

TEST_F(StatusActionsTest, TheTroubleShootingButtonWalksThroughTheDriversSteps)
{
    // A paper jam: the driver's page of topic 2 has three steps, the first two with pictures.
    ASSERT_TRUE(Sim("preset paperjam"));
    std::future<int> run;
    const HWND window = StartWithTroubleShooting(run);
    const WindowCloser closer{window};
    ASSERT_NE(window, nullptr) << Log();
    EXPECT_EQ(vigtest::ItemText(window, vigtest::kStatusTitle), DriverText(kTitlePaperJam));
    const HWND button = ::GetDlgItem(window, kTroubleButton);

    ::PostMessageW(window, WM_COMMAND, kTroubleButton, 0);
    const HWND dialog = WaitForShown(L"Clearing a paper jam");
    ASSERT_NE(dialog, nullptr) << Log();
    EXPECT_EQ(::GetWindow(dialog, GW_OWNER), window);
    EXPECT_FALSE(::IsWindowEnabled(button)) << "greyed while the steps are shown";

    const struct {
        UINT text;
        bool picture, back, next, finish, close;
        const wchar_t* screenshot;
    } steps[] = {
        {30672, true, false, true, false, false, L"trouble-steps-1.png"},
        {30673, true, true, true, false, false, L"trouble-steps-2.png"},
        {30674, false, true, false, true, true, nullptr},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const auto& step = steps[i];
        SCOPED_TRACE(i + 1);
        if (i > 0) {
            ASSERT_TRUE(Command(dialog, kStepNext));
        }
        EXPECT_EQ(vigtest::ItemText(dialog, kStepText), DriverText(step.text));
        EXPECT_EQ(Visible(dialog, kStepPicture), step.picture);
        EXPECT_EQ(Enabled(dialog, kStepBack), step.back);
        EXPECT_EQ(Visible(dialog, kStepNext) && Enabled(dialog, kStepNext), step.next);
        EXPECT_EQ(Visible(dialog, IDOK), step.finish);
        EXPECT_EQ(Visible(dialog, kStepClose), step.close);
        if (step.picture) {
            // The frames follow each other in the picture control, each a 160 x 120 bitmap.
            const auto frame = [&] {
                return reinterpret_cast<HBITMAP>(
                    ::SendDlgItemMessageW(dialog, kStepPicture, STM_GETIMAGE, IMAGE_BITMAP, 0));
            };
            const HBITMAP first = frame();
            EXPECT_NE(first, nullptr);
            EXPECT_TRUE(vig::PumpMessagesUntil([&] { return frame() != nullptr && frame() != first; }, 5000))
                << "the picture does not change";
            BITMAP size{};
            EXPECT_TRUE(vig::PumpMessagesUntil([&] { return ::GetObjectW(frame(), sizeof size, &size) != 0; }, 2000));
            EXPECT_EQ(size.bmWidth, 160);
            EXPECT_EQ(size.bmHeight, 120);
        }
        if (step.screenshot) {
            std::string error;
            EXPECT_FALSE(vigtest::SaveScreenshot(step.screenshot, error).empty()) << error;
        }
    }
    // Back to the second step, on again, and Finish ends the dialog.
    ASSERT_TRUE(Command(dialog, kStepBack));
    EXPECT_EQ(vigtest::ItemText(dialog, kStepText), DriverText(30673));
    ASSERT_TRUE(Command(dialog, kStepNext));
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(vig::PumpMessagesUntil([&] { return !::IsWindow(dialog) && ::IsWindowEnabled(button); }, 10000))
        << Log();

    // Closing it from its system menu ends it as well; the window stays.
    ::PostMessageW(window, WM_COMMAND, kTroubleButton, 0);
    const HWND again = WaitForShown(L"Clearing a paper jam");
    ASSERT_NE(again, nullptr) << Log();
    EXPECT_EQ(vigtest::ItemText(again, kStepText), DriverText(30672)) << "it starts at the first step";
    ::PostMessageW(again, WM_CLOSE, 0, 0);
    EXPECT_TRUE(vig::PumpMessagesUntil([&] { return !::IsWindow(again) && ::IsWindowEnabled(button); }, 10000));
    EXPECT_TRUE(::IsWindowVisible(window));
    Finish(window, run);
}

TEST_F(StatusActionsTest, TroubleShootingCallsTheUtilityFunctionTheRecordOffers)
{
    // The window keeps the record it read first: no later read changes the offer.
    const vigtest::MonitoringInterval slow(120);
    const std::wstring profile = vigtest::DriverDirectory() + L"\\PXS100.INI";
    const struct {
        const char* what;
        const char* preset;
        bool utilityKind;   // the utility library says its own program replaces inks
        bool setupUtility;  // the model has a set-up utility
        const wchar_t* function;
    } cases[] = {
        {"ink end: the ink replacement window", "inkend", false, false, L"WndInkReplacementW"},
        {"ink end: the ink replacement utility", "inkend", true, false, L"UtInkReplacementW"},
        {"status 19 with a set-up utility", "state8", false, true, L"UtSetupfromVigW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(s_printers.Reset());
        ASSERT_TRUE(Sim(std::string("preset ") + c.preset));
        vigtest::ScopedRegValue kind(kUtilityKey, L"SupportType0");
        if (c.utilityKind) kind.SetDword(1);
        ASSERT_TRUE(::WritePrivateProfileStringW(vigtest::kModel, L"SetupUtility", c.setupUtility ? L"1" : L"0",
                                                 profile.c_str()));
        std::future<int> run;
        const HWND window = StartWithTroubleShooting(run);
        const WindowCloser closer{window};
        ::WritePrivateProfileStringW(vigtest::kModel, L"SetupUtility", L"0", profile.c_str());
        ASSERT_NE(window, nullptr) << Log();
        const DWORD before = UtilityCalls(c.function);
        EXPECT_TRUE(Command(window, kTroubleButton));
        EXPECT_EQ(UtilityCalls(c.function), before + 1) << Log();
        EXPECT_NE(vigtest::ReadString(kUtilityKey, L"LastCall").value_or(L"").find(L"|NORVA PX-S100|NORVA PX-S100 Series"),
                  std::wstring::npos);
        EXPECT_TRUE(::IsWindowVisible(window));
        Finish(window, run);
        ::DeleteFileW(vig::TraceScope::LogPath().c_str());
    }
}

TEST_F(StatusActionsTest, TroubleShootingWithoutTheUtilityLibraryOrItsFunctionDoesNothing)
{
    const vigtest::MonitoringInterval slow(120);
    const std::wstring utility = vigtest::DriverDirectory() + L"\\PXUTIL.DLL";
    // A library without the utility's functions: the driver's bitmap module.
    const std::vector<unsigned char> stranger = vigtest::ReadBytes(vigtest::DriverDirectory() + L"\\PXBMP.DLL");
    ASSERT_FALSE(stranger.empty());
    for (const bool library : {false, true}) {
        SCOPED_TRACE(library ? "a library without the function" : "no library");
        ASSERT_TRUE(s_printers.Reset());
        ASSERT_TRUE(Sim("preset inkend"));
        std::future<int> run;
        // Read while the utility was there: the record offers its ink replacement window.
        const HWND window = StartWithTroubleShooting(run);
        const WindowCloser closer{window};
        ASSERT_NE(window, nullptr) << Log();
        const DWORD before = UtilityCalls(L"WndInkReplacementW");
        {
            const vigtest::MovedAside away(utility);
            ASSERT_TRUE(away.Moved());
            if (library) vigtest::WriteBytes(utility, std::string(stranger.begin(), stranger.end()));
            EXPECT_TRUE(Command(window, kTroubleButton)) << "the button opened something";
            ::DeleteFileW(utility.c_str());
        }
        EXPECT_EQ(UtilityCalls(L"WndInkReplacementW"), before);
        EXPECT_TRUE(::IsWindowVisible(window));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(window, kTroubleButton)));
        Finish(window, run);
        ::DeleteFileW(vig::TraceScope::LogPath().c_str());
    }
}

TEST_F(StatusActionsTest, TheSupportButtonOpensOnlyAWebAddressAndAsksFirstWhereTheModelSaysSo)
{
    const vigtest::BrowserHook browser;
    std::string error;
    ASSERT_TRUE(browser.Ready(error)) << error;
    const std::wstring key = L"software\\NORVA\\NORVA PX-S100 Series TS_URL";
    const std::wstring address = L"https://support.example.test/px-s100?from=status";
    const std::wstring existing = vigtest::DriverDirectory() + L"\\PXS100.INI";
    // Found when the window starts; anything but an http or https address is no support address.
    const struct {
        const char* what;
        std::wstring target;
        bool opened;
    } cases[] = {
        {"a program", L"notepad.exe", false},
        {"a command line", L"cmd.exe /c echo support", false},
        {"another scheme", L"file:///etc/passwd", false},
        {"a script address", L"javascript:alert(1)", false},
        {"an existing file", existing, false},
        {"a web address", address, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vigtest::WriteString(key + L"\\A", L"TSupportURL", c.target, HKEY_LOCAL_MACHINE);
        const std::size_t before = browser.Opened().size();
        std::future<int> run = Start(2);
        const HWND window = WaitForWindow();
        const WindowCloser closer{window};
        ASSERT_NE(window, nullptr) << Log();
        ::PostMessageW(window, WM_COMMAND, kSupportButton, 0);
        if (c.opened) {
            EXPECT_TRUE(browser.WaitForOpened(before + 1, 20000)) << Log();
        } else {
            // The click is handled at once; a browser would have been asked within this time.
            EXPECT_FALSE(browser.WaitForOpened(before + 1, 3000));
        }
        const std::vector<std::wstring> opened = browser.Opened();
        if (c.opened && opened.size() > before) {
            EXPECT_EQ(opened[before], address);
        }
        // Neither the question nor the failure message: the support page opened, or nothing was tried.
        EXPECT_EQ(::FindWindowW(nullptr, DriverText(1609).c_str()), nullptr);
        Finish(window, run);
    }

    // A model that asks first: No opens nothing, Yes opens the address.
    const std::wstring profile = vigtest::DriverDirectory() + L"\\PXS100.INI";
    struct Asking {
        const std::wstring& profile;
        ~Asking() { ::WritePrivateProfileStringW(vigtest::kModel, L"SupportDialog", L"0", profile.c_str()); }
    } asking{profile};
    ASSERT_TRUE(::WritePrivateProfileStringW(vigtest::kModel, L"SupportDialog", L"1", profile.c_str()));
    std::future<int> run = Start(2);
    const HWND window = WaitForWindow();
    const WindowCloser closer{window};
    ASSERT_NE(window, nullptr) << Log();
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "yes" : "no");
        const std::size_t before = browser.Opened().size();
        ::PostMessageW(window, WM_COMMAND, kSupportButton, 0);
        const HWND question = WaitForShown(DriverText(1611).c_str());
        ASSERT_NE(question, nullptr) << Log();
        EXPECT_EQ(::GetWindow(question, GW_OWNER), window);
        EXPECT_EQ(vigtest::ItemText(question, 0xFFFF), DriverText(1610));
        ::PostMessageW(question, WM_COMMAND, answer, 0);
        EXPECT_EQ(browser.WaitForOpened(before + 1, answer == IDYES ? 20000 : 3000), answer == IDYES);
        if (answer == IDYES && browser.Opened().size() > before) {
            EXPECT_EQ(browser.Opened()[before], address);
        }
    }
    Finish(window, run);
    vigtest::DeleteTree(key, HKEY_LOCAL_MACHINE);
}

TEST_F(StatusActionsTest, TheLauncherButtonsStartTheLauncherForThisPrinter)
{
    vigtest::ScopedRegValue quiet(kLauncherKey, L"Quiet");
    quiet.SetDword(1);
    std::future<int> run = Start(2);
    const HWND window = WaitForWindow();
    const WindowCloser closer{window};
    ASSERT_NE(window, nullptr) << Log();
    const std::wstring handle = std::to_wstring(reinterpret_cast<std::uintptr_t>(window));
    const std::wstring text = L"/P13 \"NORVA PX-S100\"\n/D20 \"NORVA PX-S100 Series\"\n/M7 \"PX-S100\"\n/HWND \"" +
                              handle + L"\"\n/SPL";
    for (const int id : {410, 411}) {
        SCOPED_TRACE(id);
        const DWORD calls = vigtest::ReadDword(kLauncherKey, L"Calls").value_or(0);
        ASSERT_TRUE(Command(window, id));
        // Started, not waited for: its record tells when it is done.
        ASSERT_TRUE(vig::PumpMessagesUntil(
            [&] {
                return vigtest::ReadDword(kLauncherKey, L"Calls").value_or(0) == calls + 1 &&
                       vigtest::ReadString(kLauncherKey, L"LastOutcome").has_value();
            },
            30000))
            << Log();
        EXPECT_EQ(vigtest::ReadString(kLauncherKey, L"LastRequest"), L"LauncherPanel");
        EXPECT_EQ(vigtest::ReadString(kLauncherKey, L"LastFileText"), text);
        const std::vector<std::wstring> options =
            vigtest::ReadMultiString(kLauncherKey, L"LastOptions").value_or(std::vector<std::wstring>{});
        ASSERT_EQ(options.size(), 6u);
        EXPECT_EQ(options[0].rfind(L"FU=N_S", 0), 0u) << "the parameter file, by its bare name";
        EXPECT_EQ(std::vector<std::wstring>(options.begin() + 1, options.end()),
                  (std::vector<std::wstring>{L"P=NORVA PX-S100", L"D=NORVA PX-S100 Series", L"M=PX-S100",
                                             L"HWND=" + handle, L"SPL"}));
        const std::wstring line = vigtest::ReadString(kLauncherKey, L"LastCommandLine").value_or(L"");
        EXPECT_NE(line.find(L"VGRUN01.EXE /FU \"" + options[0].substr(3) + L"\""), std::wstring::npos) << line;
        // The launcher deleted the temporary file it read.
        const std::wstring file = vigtest::ReadString(kLauncherKey, L"LastFileName").value_or(L"");
        EXPECT_FALSE(file.empty());
        EXPECT_FALSE(vigtest::Exists(file));
    }
    EXPECT_TRUE(::IsWindowVisible(window));
    Finish(window, run);
}

TEST_F(StatusActionsTest, TheOfflineCancelButtonDeletesTheFollowedJobFromTheSpooler)
{
    // Wine's spooler can neither list nor delete jobs: the test's spooler does it for the library.
    const vigtest::ImportPatch listing(s_module, "WINSPOOL.DRV", "EnumJobsW",
                                       reinterpret_cast<const void*>(&ListSpooledJobs));
    const vigtest::ImportPatch deleting(s_module, "WINSPOOL.DRV", "SetJobW",
                                        reinterpret_cast<const void*>(&ControlSpooledJob));
    ASSERT_TRUE(listing.Patched());
    ASSERT_TRUE(deleting.Patched());
    struct Online {
        ~Online() { vigtest::SetWorkOffline(vigtest::kPrinter, false); }
    } online;
    ASSERT_TRUE(vigtest::SetWorkOffline(vigtest::kPrinter, true));
    // Another job of the printer that the window does not follow stays.
    vigtest::SpooledJob other(vigtest::kPrinter, L"Other.pdf");
    ASSERT_NE(other.Id(), 0u);
    FollowedJob job = FollowJob();
    ASSERT_NE(job.window, nullptr) << Log();
    const DWORD id = job.spooled->Id();
    {
        const std::lock_guard<std::mutex> lock(g_spooler.lock);
        g_spooler.jobs = {other.Id(), id};
        g_spooler.deleted.clear();
    }
    // The status reads fail while the spooler has the printer off line: the window shows it so,
    // and offers to delete the waiting job.
    ASSERT_TRUE(Sim("fault drop status"));
    ASSERT_TRUE(vig::PumpMessagesUntil(
        [&] { return vigtest::ItemText(job.window, kSubButton) == DriverText(kOfflineCancelCaption); }, 30000))
        << Log();
    const int enumerations = g_spooler.enumerations;
    EXPECT_TRUE(Command(job.window, kSubButton));
    EXPECT_GT(g_spooler.enumerations.load(), enumerations);
    {
        const std::lock_guard<std::mutex> lock(g_spooler.lock);
        EXPECT_EQ(g_spooler.deleted, std::vector<DWORD>{id}) << Log();
        g_spooler.jobs.clear();
    }
    // Only the spooler: the printer was not asked to delete the job.
    std::string jobs;
    ASSERT_TRUE(Sim("show jobs", &jobs));
    EXPECT_EQ(jobs.find("command 3 (delete)"), std::string::npos) << jobs;
    Finish(job.window, job.run);
}

TEST_F(StatusActionsTest, ATrayOutOfPlaceShowsItsAlertOverTheWindowUntilItIsPutBack)
{
    FollowedJob job = FollowJob();
    ASSERT_NE(job.window, nullptr) << Log();
    // The job needs the CD/DVD tray, which is out: the window's wait pass opens the alert.
    ASSERT_TRUE(Sim("set cdtray out"));
    ASSERT_TRUE(Sim("job wait add cdtray"));
    const HWND alert = WaitForShown(L"CD/DVD Tray", 30000);
    ASSERT_NE(alert, nullptr) << Log();
    EXPECT_EQ(::GetWindow(alert, GW_OWNER), job.window);
    EXPECT_TRUE(::IsWindowVisible(job.window));
    std::string error;
    EXPECT_FALSE(vigtest::SaveScreenshot(L"alert-over-status-window.png", error).empty()) << error;
    std::string jobs;
    ASSERT_TRUE(Sim("show jobs", &jobs));
    EXPECT_NE(jobs.find("0x00004000 pending"), std::string::npos) << jobs;

    // Put back: the alert sees it in the next status, ends by itself and the reason is acknowledged.
    ASSERT_TRUE(Sim("set cdtray in"));
    EXPECT_TRUE(vig::PumpMessagesUntil([&] { return !::IsWindow(alert) || !::IsWindowVisible(alert); }, 30000))
        << Log();
    ASSERT_TRUE(JobsShow("0x00000000 pending, 0x00004000 acknowledged", jobs)) << jobs;
    // The job goes on printing.
    EXPECT_TRUE(PrintsOn(jobs)) << jobs;
    EXPECT_EQ(jobs.find("command 3 (delete)"), std::string::npos) << jobs;
    Finish(job.window, job.run);
}

// The cartridge check of a job that waits for it: the printer's logo check fails the cyan cartridge
// and its RC code asks for it; the window's wait dialog runs the check and shows the warning of
// the user's nation over the waiting job. The date that counts as today is set, so that the date
// a user's "go on" stores can be read back.
class ChipWaitTest : public StatusActionsTest {
protected:
    void SetUp() override
    {
        StatusActionsTest::SetUp();
        ASSERT_TRUE(Sim("model six"));
        vigtest::WriteString(kDebugKey, L"DebugSysTimeStr", L"2010,1,15", HKEY_LOCAL_MACHINE);
        vigtest::WriteString(kDebugKey, L"Debug_Nation", L"");
        vigtest::DeleteValue(m_key, L"ChipLastCheck");
    }
    void TearDown() override
    {
        Sim("model four");
        vigtest::DeleteValue(kDebugKey, L"DebugSysTimeStr", HKEY_LOCAL_MACHINE);
        vigtest::DeleteValue(kDebugKey, L"Debug_Nation");
        StatusActionsTest::TearDown();
    }

    // The printer's last commands hold the continue command "ex".
    static bool ReceivedContinue()
    {
        constexpr std::string_view kLabel = "last commands: ";
        const std::string received = Received();
        const std::string list = "; " + received.substr(std::min(received.size(), kLabel.size())) + ";";
        return list.find("; ex;") != std::string::npos;
    }

    static std::optional<std::wstring> LastCheck(const std::wstring& key)
    {
        return vigtest::ReadString(key, L"ChipLastCheck");
    }

public:
    static constexpr int kGoOnButton = 32102;

protected:
    static constexpr wchar_t kDebugKey[] = L"Software\\Norva\\VIG3\\Debug";
};

struct ShownWindowSearch {
    const std::function<bool(HWND)>& match;
    HWND found;
};

BOOL CALLBACK MatchShownWindow(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<ShownWindowSearch*>(data);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process != ::GetCurrentProcessId() || !::IsWindowVisible(window) || !search.match(window)) return TRUE;
    search.found = window;
    return FALSE;
}

// A shown top-level window of this process that `match` takes; null after `ms`. (The check's own
// window has the wait dialog's caption too, but is never shown.)
HWND WaitForShownWindow(const std::function<bool(HWND)>& match, DWORD ms = 30000)
{
    ShownWindowSearch search{match, nullptr};
    vig::PumpMessagesUntil(
        [&] {
            search.found = nullptr;
            ::EnumWindows(&MatchShownWindow, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        ms);
    return search.found;
}

HWND WaitForWarning()
{
    return WaitForShownWindow([](HWND window) { return ::GetDlgItem(window, ChipWaitTest::kGoOnButton) != nullptr; });
}

TEST_F(ChipWaitTest, TheWarningShowsOverTheWaitingJobAndGoOnLetsItPrint)
{
    FollowedJob job = FollowJob();
    ASSERT_NE(job.window, nullptr) << Log();
    // Without the printer's verdict the check reads the six chips, which takes a few seconds: the
    // wait dialog can be seen meanwhile.
    ASSERT_TRUE(Sim("cartridge CY foreign"));
    ASSERT_TRUE(Sim("set logocheck none"));
    ASSERT_TRUE(Sim("job wait add chip"));
    const HWND waiting = WaitForShownWindow([](HWND window) {
        wchar_t caption[64] = {};
        ::GetWindowTextW(window, caption, 64);
        return std::wstring(caption) == L"Checking cartridges";
    });
    ASSERT_NE(waiting, nullptr) << Log();
    EXPECT_EQ(::GetWindow(waiting, GW_OWNER), job.window);
    std::string error;
    EXPECT_FALSE(vigtest::SaveScreenshot(L"chip-wait-dialog.png", error).empty()) << error;

    const HWND warning = WaitForWarning();
    ASSERT_NE(warning, nullptr) << Log();
    EXPECT_EQ(::GetWindow(warning, GW_OWNER), job.window);
    EXPECT_FALSE(::IsWindowVisible(waiting) && ::IsWindow(waiting)) << "the warning stands in its place";
    EXPECT_FALSE(vigtest::SaveScreenshot(L"chip-warning-over-waiting-job.png", error).empty()) << error;
    std::string jobs;
    ASSERT_TRUE(Sim("show jobs", &jobs));
    EXPECT_NE(jobs.find("0x00000001 pending"), std::string::npos) << jobs;

    ::PostMessageW(warning, WM_COMMAND, MAKEWPARAM(kGoOnButton, BN_CLICKED), 0);
    ASSERT_TRUE(JobsShow("0x00000000 pending, 0x00000001 acknowledged", jobs)) << jobs << Log();
    EXPECT_TRUE(vig::PumpMessagesUntil([] { return ReceivedContinue(); }, 20000)) << Received();
    EXPECT_EQ(LastCheck(m_key), std::optional<std::wstring>(L"2010,0001,0015"));
    const std::string log = Log();
    EXPECT_NE(log.find("Warning result : iRet = IDOK"), std::string::npos) << log;
    EXPECT_NE(log.find("iResult : 1"), std::string::npos) << log;
    // The job goes on printing.
    EXPECT_TRUE(PrintsOn(jobs)) << jobs;
    EXPECT_EQ(jobs.find("command 3 (delete)"), std::string::npos) << jobs;
    Finish(job.window, job.run);
}

TEST_F(ChipWaitTest, CancelInTheWarningCancelsTheJobAndStoresNoDate)
{
    FollowedJob job = FollowJob();
    ASSERT_NE(job.window, nullptr) << Log();
    ASSERT_TRUE(Sim("cartridge CY foreign"));
    ASSERT_TRUE(Sim("job wait add chip"));
    const HWND warning = WaitForWarning();
    ASSERT_NE(warning, nullptr) << Log();
    ::PostMessageW(warning, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    std::string jobs;
    ASSERT_TRUE(JobsShow("command 3 (delete), reason 0x00010000", jobs)) << jobs << Log();
    const std::string log = Log();
    EXPECT_NE(log.find("*** Cancel job ***"), std::string::npos) << log;
    EXPECT_EQ(LastCheck(m_key), std::nullopt);
    EXPECT_FALSE(ReceivedContinue()) << Received();
    Finish(job.window, job.run);
}

TEST_F(ChipWaitTest, ACheckThatIsNotDueOrFindsNothingLetsTheJobGoOnWithoutAWarning)
{
    struct Case {
        const char* what;
        const wchar_t* nation;
        const wchar_t* lastCheck; // null: none stored
        std::vector<std::string> sim;
        const char* logLine;
        bool continued;
    } cases[] = {
        // Nation 122 checks at most once a day: checked today, and the printer asks for nothing.
        {"checked today", L"122", L"2010,0001,0015", {"set logocheck 0x02"}, "iResult : 16", false},
        // Nation 244 leaves it to the printer: its RC code asks for the cyan cartridge, which passes.
        {"all pass", L"244", nullptr, {"set logocheck 0", "set rccode 0x02"}, "Check result : all OK", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(s_printers.Reset());
        ASSERT_TRUE(Sim("model six"));
        vigtest::WriteString(kDebugKey, L"Debug_Nation", c.nation);
        if (c.lastCheck)
            vigtest::WriteString(m_key, L"ChipLastCheck", c.lastCheck);
        else
            vigtest::DeleteValue(m_key, L"ChipLastCheck");
        ::DeleteFileW(vig::TraceScope::LogPath().c_str());
        FollowedJob job = FollowJob();
        ASSERT_NE(job.window, nullptr) << Log();
        for (const std::string& line : c.sim) ASSERT_TRUE(Sim(line));
        ASSERT_TRUE(Sim("job wait add chip"));
        std::string jobs;
        ASSERT_TRUE(JobsShow("0x00000000 pending, 0x00000001 acknowledged", jobs)) << jobs << Log();
        const std::string log = Log();
        EXPECT_NE(log.find(c.logLine), std::string::npos) << log;
        EXPECT_EQ(log.find("Warning result"), std::string::npos) << log;
        // The continue command goes out on its channel's worker, beside the acknowledgement.
        if (c.continued) {
            EXPECT_TRUE(vig::PumpMessagesUntil([] { return ReceivedContinue(); }, 20000)) << Received() << Log();
        } else {
            EXPECT_FALSE(ReceivedContinue()) << Received();
        }
        if (c.lastCheck) {
            EXPECT_EQ(LastCheck(m_key), std::optional<std::wstring>(c.lastCheck)) << "kept";
        }
        Finish(job.window, job.run);
    }
}

} // namespace
