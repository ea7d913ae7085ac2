// What the status window does on its commands and on a job that waits: the job reset and its
// retries as the simulated printer receives them, the close button while jobs remain, the service
// call, a wait reason handed to the wait dialogs, and the version dialog.

#include "StatusWindowFixture.h"

#include "RecordBlockBuilder.h"
#include "Screenshot.h"
#include "SpooledJob.h"

#include "base/WindowMessages.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

using vigtest::CountOf;
using vigtest::StatusWindowTest;

constexpr int kDocumentName = 300;
constexpr int kStopButton = 308;
constexpr int kServiceCall = 91;

class StatusActionsTest : public StatusWindowTest {
protected:
    void SetUp() override
    {
        StatusWindowTest::SetUp();
        m_key = PrinterUserKey();
        ASSERT_FALSE(m_key.empty());
        vigtest::WriteDword(m_key, L"TrayIconEnable", 0);
        ::DeleteFileW(vig::TraceScope::LogPath().c_str());
    }

    static bool Sim(const std::string& line, std::string* output = nullptr)
    {
        return s_printers.Local({line}, output);
    }
    // The commands the printer received last, as its "show" lists them.
    static std::string Received()
    {
        std::string output;
        Sim("show", &output);
        const std::size_t at = output.find("last commands: ");
        return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
    }

    // A job the spooler and the printer both know, followed by a window started hidden for it.
    struct FollowedJob {
        std::unique_ptr<vigtest::SpooledJob> spooled;
        std::future<int> run;
        HWND window = nullptr;
    };
    static FollowedJob FollowJob()
    {
        FollowedJob job;
        job.spooled = std::make_unique<vigtest::SpooledJob>(vigtest::kPrinter, L"Report.pdf");
        const DWORD id = job.spooled->Id();
        if (id == 0) return job;
        char start[96] = {};
        std::snprintf(start, sizeof start, "job start id %lu doc \"Report.pdf\" pages 12", static_cast<unsigned long>(id));
        if (!Sim(start)) return job;
        const std::string text = std::to_string(id);
        job.run = Start(3, vigtest::RecordBlockBytes({{10, std::u16string(text.begin(), text.end())}, {11, u"1"}}, {0}));
        job.window = WaitForWindow();
        if (job.window &&
            !vig::PumpMessagesUntil([&] { return vigtest::ItemText(job.window, kDocumentName) == L"Report.pdf"; }, 30000))
            job.window = nullptr;
        return job;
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
    ASSERT_TRUE(vig::PumpMessagesUntil(
        [&] {
            Sim("show jobs", &jobs);
            return jobs.find("0x00000000 pending, 0x00008000 acknowledged") != std::string::npos;
        },
        20000))
        << jobs;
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

} // namespace
