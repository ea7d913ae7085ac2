// The session exports of one process called from two threads at once: one thread starts the
// monitoring session again and again, alternating between the two reference printers, while a
// status thread polls and checks the model, reading the printer identity each time. Every poll
// finds a usable identity (never one that a start is halfway through replacing), and with the
// library's trace log on every poll's line is there and names one whole identity: a printer with its own port,
// never the name of one and the port of the other.
#include "ExportsTest.h"
#include "ReferencePrinter.h"
#include "SessionLibrary.h"
#include "TestFiles.h"
#include "TraceCapture.h"

#include "trace/TraceScope.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using vigtest::kDriver;
using vigtest::kModel;
using vigtest::kNetPort;
using vigtest::kNetPrinter;
using vigtest::kPort;
using vigtest::kPrinter;

// The poll's line with the identity it read: "..., lpszPrnName : %s, lpszPrnPath : %s, lpszPrnID : %s\n".
constexpr wchar_t kNameField[] = L"lpszPrnName : ";
constexpr wchar_t kPortField[] = L", lpszPrnPath : ";
constexpr wchar_t kModelField[] = L", lpszPrnID : ";

struct PollLines {
    int whole = 0;
    int torn = 0;
    std::wstring firstTorn;
};

// Every complete poll line of the log, judged: the printer's own port and the model.
PollLines JudgePollLines(const std::wstring& log)
{
    PollLines lines;
    for (std::size_t at = log.find(kNameField); at != std::wstring::npos; at = log.find(kNameField, at + 1)) {
        const std::size_t end = log.find(L'\n', at);
        if (end == std::wstring::npos) break;
        const std::wstring line = log.substr(at, end - at);
        const std::size_t port = line.find(kPortField);
        const std::size_t model = line.find(kModelField);
        if (port == std::wstring::npos || model == std::wstring::npos || model < port) continue;
        const std::wstring printerName = line.substr(wcslen(kNameField), port - wcslen(kNameField));
        const std::wstring portName = line.substr(port + wcslen(kPortField), model - port - wcslen(kPortField));
        const std::wstring modelId = line.substr(model + wcslen(kModelField));
        const bool whole =
            ((printerName == kPrinter && portName == kPort) || (printerName == kNetPrinter && portName == kNetPort)) &&
            modelId == kModel;
        if (whole) {
            ++lines.whole;
        } else if (lines.torn++ == 0) {
            lines.firstTorn = line;
        }
    }
    return lines;
}

class SessionThreads : public vigtest::ExportsTest<vigtest::SessionLibrary> {
protected:
    static void SetUpTestSuite()
    {
        vigtest::LibraryLogOnAtLoad();
        ExportsTest::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        ExportsTest::TearDownTestSuite();
        vigtest::LibraryLogOff();
    }

    void TearDown() override
    {
        s_library.end();
        ExportsTest::TearDown();
    }

    static int Start(const wchar_t* printer, const wchar_t* port)
    {
        return s_library.start(nullptr, printer, kDriver, port, kModel, nullptr, nullptr, nullptr);
    }
};

TEST_F(SessionThreads, PollsSeeOneWholeIdentityWhileStartsReplaceIt)
{
    ASSERT_EQ(Start(kPrinter, kPort), 0);
    ASSERT_EQ(s_library.channel(nullptr), 0);

    std::atomic<bool> starting{true};
    std::atomic<int> polls{0};
    std::atomic<int> failedPolls{0};
    std::atomic<int> failedModelChecks{0};
    std::thread status([&] {
        while (starting) {
            DWORD popup = 0, sound = 0, printing = 0;
            int real = 0, simple = 0;
            // The session's channel is the local printer's, which stays idle: status number 1.
            if (s_library.status(0, &popup, &sound, &printing, &real, &simple) != 1 || real != 1) ++failedPolls;
            if (s_library.checkModel() != 1) ++failedModelChecks;
            ++polls;
        }
    });
    constexpr int kStarts = 40;
    int failedStarts = 0;
    for (int i = 0; i < kStarts; ++i) {
        const bool network = i % 2 == 0;
        if (Start(network ? kNetPrinter : kPrinter, network ? kNetPort : kPort) != 0) ++failedStarts;
    }
    starting = false;
    status.join();

    EXPECT_EQ(failedStarts, 0);
    EXPECT_GT(polls, 0);
    EXPECT_EQ(failedPolls, 0) << "of " << polls << " polls";
    EXPECT_EQ(failedModelChecks, 0) << "of " << polls << " model checks";
    EXPECT_EQ(s_library.end(), 0);
    EXPECT_EQ(::GetModuleHandleW(L"BDAPI.DLL"), nullptr) << "the session's reference was dropped once";

    // Every poll's line is there, though the two threads write the log at once, and each is whole.
    const PollLines lines = JudgePollLines(vigtest::U16LE(vigtest::ReadBytes(vig::TraceScope::LogPath()), 2));
    EXPECT_GT(lines.whole, 0);
    EXPECT_EQ(lines.whole + lines.torn, polls.load()) << "poll lines in the log, of as many polls";
    EXPECT_EQ(lines.torn, 0) << "first: " << std::string(lines.firstTorn.begin(), lines.firstTorn.end());
}

} // namespace
