// The progress meter against the simulated printers, through the progress interface's stand-in
// (PXPROG.DLL, named by the reference driver) and the spooler of the test prefix: the jobs are
// spooled by this process, so that the spooler answers for them.

#include "RecordingWindow.h"
#include "SimulatedPrinters.h"
#include "SpooledJob.h"

#include "base/WindowMessages.h"
#include "progress/CProgressMeter.h"
#include "progress/portable/WaitReasons.h"
#include "win/MessagePump.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using vig::CProgressMeter;
using vig::JobRecord;
using vig::WM_PROGRESSIF_STATUS;
using vig::WM_PROGRESSIF_WAIT;

constexpr wchar_t kPrinter[] = L"NORVA PX-S100";
constexpr wchar_t kPort[] = L"USB001";
// Long enough for several of the meter's one-second passes.
constexpr DWORD kPassesMs = 15000;

std::string Hex(DWORD value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%lX", static_cast<unsigned long>(value));
    return text;
}

std::u16string Text(const char16_t* field) { return field; }

class ProgressMeterTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_TRUE(s_printers.Start(error)) << error;
    }
    static void TearDownTestSuite() { s_printers.Stop(); }

    void SetUp() override { ASSERT_TRUE(s_printers.Reset()); }

    static bool Sim(const std::vector<std::string>& lines, std::string* output = nullptr)
    {
        return s_printers.Local(lines, output);
    }
    static std::string Jobs() { return s_printers.LocalJobs(); }
    static bool JobsSay(const std::string& text, DWORD timeoutMs = kPassesMs)
    {
        return vig::PumpMessagesUntil([&] { return Jobs().find(text) != std::string::npos; }, timeoutMs);
    }

    // A meter for the reference printer that notifies `window` and auto-clears as the status window.
    static void Prepare(CProgressMeter& meter, const vigtest::RecordingWindow& window)
    {
        ASSERT_EQ(meter.Initialize(kPrinter, kPort), 1);
        meter.SetSetting(CProgressMeter::kNoticeWindow, reinterpret_cast<std::uintptr_t>(window.Handle()));
        meter.SetSetting(CProgressMeter::kAutoClearFlag, vig::kStatusWindowAutoClear);
    }

    static bool RecordWhere(CProgressMeter& meter, JobRecord& record, const std::function<bool()>& holds)
    {
        return vig::PumpMessagesUntil([&] { return meter.GetJobStatus(record) && holds(); }, kPassesMs);
    }

    static vigtest::SimulatedPrinters s_printers;
};

vigtest::SimulatedPrinters ProgressMeterTest::s_printers;

TEST_F(ProgressMeterTest, TheInterfaceLibraryComesFromTheDriver)
{
    CProgressMeter reference;
    EXPECT_EQ(reference.Initialize(kPrinter, kPort), 1);
    EXPECT_EQ(reference.Initialize(kPrinter, kPort), 0) << "already initialised";
    EXPECT_EQ(reference.LibraryName(), L"PXPROG.DLL");
    EXPECT_EQ(reference.InterfaceLevel(), 2u);

    // A driver that names no library: the standard one.
    CProgressMeter unnamed;
    EXPECT_EQ(unnamed.Initialize(L"VIG Query Part Printer", L"QPART01"), 1);
    EXPECT_EQ(unnamed.LibraryName(), L"progif10.dll");
    EXPECT_EQ(unnamed.InterfaceLevel(), 1u);

    // A driver whose library is missing: the meter falls back to the standard one when it loads.
    CProgressMeter missing;
    EXPECT_EQ(missing.Initialize(L"VIG Progress Missing Printer", L"PMISS01"), 1);
    EXPECT_EQ(missing.LibraryName(), L"NOSUCHPROG.DLL");
    EXPECT_EQ(missing.InterfaceLevel(), 2u);
    EXPECT_TRUE(missing.AddPMJob(0x7FFF, 0));
    // The job was never spooled: the meter drops it and ends.
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return !missing.IsFollowing(); }, kPassesMs));
    EXPECT_EQ(missing.LibraryName(), L"progif10.dll");
    EXPECT_EQ(missing.InterfaceLevel(), 1u);
    EXPECT_EQ(missing.GetJobCount(), 0);
}

TEST_F(ProgressMeterTest, FollowsAPrintingJobToItsEnd)
{
    vigtest::SpooledJob spooled(kPrinter, L"Report.pdf");
    ASSERT_NE(spooled.Id(), 0u) << ::GetLastError();
    const DWORD id = spooled.Id();
    ASSERT_TRUE(Sim({"job start id " + Hex(id) +
                     " doc \"Report.pdf\" pages 4 sheets 2 remaining 90 sourcename \"Rear tray\""
                     " medianame \"Photo paper\" sizename \"A4\" source 1 media 2 size 9 host \"HOSTJOB\""}));

    vigtest::RecordingWindow window({WM_PROGRESSIF_STATUS, WM_PROGRESSIF_WAIT});
    CProgressMeter meter;
    Prepare(meter, window);
    ASSERT_TRUE(meter.AddPMJob(id, 1));

    JobRecord record{};
    ASSERT_TRUE(RecordWhere(meter, record, [] { return true; })) << Jobs();
    EXPECT_EQ(record.dwJobId, id);
    EXPECT_EQ(record.dwParam, 1u);
    EXPECT_EQ(Text(record.szDocument), u"Report.pdf");
    EXPECT_EQ(Text(record.szPaperSource), u"Rear tray");
    EXPECT_EQ(Text(record.szMediaType), u"Photo paper");
    EXPECT_EQ(Text(record.szPaperSize), u"A4");
    EXPECT_EQ(record.wPaperId[0], 1);
    EXPECT_EQ(record.wPaperId[1], 2);
    EXPECT_EQ(record.wPaperId[2], 9);
    EXPECT_EQ(record.dwProgressDone, 0u);
    EXPECT_EQ(record.dwProgressTotal, 4u);
    EXPECT_EQ(record.dwSheets[1], 2u);
    EXPECT_EQ(record.dwRemainTimeKnown, 1u);
    EXPECT_EQ(record.dwRemainTime, 90u);
    EXPECT_EQ(record.hostInfo.bNameLength, 7);
    EXPECT_EQ(std::string(record.hostInfo.szJobName, 7), "HOSTJOB");
    std::uint8_t host[vig::kJobHostInfoCopyBytes] = {};
    meter.GetJobHostInfo(host);
    EXPECT_EQ(host[0], 7);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(host + 2), 7), "HOSTJOB");

    ASSERT_TRUE(Sim({"job step 2", "job set remaining unknown"}));
    ASSERT_TRUE(RecordWhere(meter, record, [&] { return record.dwProgressDone == 2; })) << Jobs();
    EXPECT_EQ(record.dwProgressTotal, 4u);
    EXPECT_EQ(record.dwSheets[0], 1u);
    ASSERT_TRUE(RecordWhere(meter, record, [&] { return record.dwRemainTimeKnown == 0; })) << Jobs();
    EXPECT_EQ(record.dwRemainTime, 0u);
    EXPECT_GT(window.Count(WM_PROGRESSIF_STATUS, static_cast<LPARAM>(id)), 0);
    EXPECT_EQ(window.Count(WM_PROGRESSIF_WAIT), 0);

    // Done: the meter notifies once more, forgets the job and ends with no job left.
    ASSERT_TRUE(Sim({"job finish"}));
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return !meter.IsFollowing(); }, kPassesMs));
    EXPECT_EQ(meter.GetJobCount(), 0);
    EXPECT_FALSE(meter.GetJobStatus(record));
    EXPECT_NE(Jobs().find("start progress"), std::string::npos);
    EXPECT_NE(Jobs().find("end progress"), std::string::npos);
}

TEST_F(ProgressMeterTest, PauseResumeAndCancelReachThePrinter)
{
    vigtest::SpooledJob spooled(kPrinter, L"Letter.doc");
    ASSERT_NE(spooled.Id(), 0u);
    const DWORD id = spooled.Id();
    ASSERT_TRUE(Sim({"job start id " + Hex(id) + " pages 10"}));
    vigtest::RecordingWindow window({WM_PROGRESSIF_STATUS});
    CProgressMeter meter;
    Prepare(meter, window);
    ASSERT_TRUE(meter.AddPMJob(id, 1));
    JobRecord record{};
    ASSERT_TRUE(RecordWhere(meter, record, [] { return true; }));

    // A pass notifies the window and then sends the requested command: two more notices and a
    // request made before them has been taken.
    const auto twoPasses = [&] {
        const int seen = window.Count(WM_PROGRESSIF_STATUS);
        return vig::PumpMessagesUntil([&] { return window.Count(WM_PROGRESSIF_STATUS) >= seen + 2; }, kPassesMs);
    };
    const auto count = [](const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };

    meter.RequestJobCommand(id, vig::NVM_COMMAND_PAUSE);
    ASSERT_TRUE(JobsSay("command 1 (pause)")) << Jobs();
    ASSERT_TRUE(RecordWhere(meter, record, [&] { return (record.dwJobStatus & vig::kJobStatusPaused) != 0; }));
    // Already paused: nothing goes out.
    meter.RequestJobCommand(id, vig::NVM_COMMAND_PAUSE);
    ASSERT_TRUE(twoPasses());
    EXPECT_EQ(count(Jobs(), "command 1 (pause)"), 1) << Jobs();

    meter.RequestJobCommand(id, vig::NVM_COMMAND_RESUME);
    ASSERT_TRUE(JobsSay("command 2 (resume)")) << Jobs();
    ASSERT_TRUE(RecordWhere(meter, record, [&] { return (record.dwJobStatus & vig::kJobStatusPaused) == 0; }));

    // A job the interface fixed takes neither.
    ASSERT_TRUE(Sim({"job set status 0x8"}));
    ASSERT_TRUE(RecordWhere(meter, record, [&] { return record.dwJobStatus == vig::kJobStatusFixed; }));
    meter.RequestJobCommand(id, vig::NVM_COMMAND_PAUSE);
    ASSERT_TRUE(twoPasses());
    EXPECT_EQ(count(Jobs(), "command 1 (pause)"), 1) << Jobs();
    // A request for another job is dropped.
    meter.RequestJobCommand(id + 1, vig::NVM_COMMAND_DELETE);
    ASSERT_TRUE(twoPasses());
    EXPECT_EQ(count(Jobs(), "command 3"), 0) << Jobs();

    meter.CancelJob(id, 0x10000);
    ASSERT_TRUE(JobsSay("command 3 (delete), reason 0x00010000")) << Jobs();
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return !meter.IsFollowing(); }, kPassesMs));
    EXPECT_EQ(meter.GetJobCount(), 0);
}

TEST_F(ProgressMeterTest, WaitReasonsGoToTheWindowOneAtATime)
{
    vigtest::SpooledJob spooled(kPrinter, L"Photo.jpg");
    ASSERT_NE(spooled.Id(), 0u);
    const DWORD id = spooled.Id();
    // Turn the paper over (0x2, acknowledged by the window's mask) and move the feeder tray (0x8000).
    ASSERT_TRUE(Sim({"job start id " + Hex(id) + " pages 3 wait 0x2,feedtray"}));
    vigtest::RecordingWindow window({WM_PROGRESSIF_STATUS, WM_PROGRESSIF_WAIT});
    CProgressMeter meter;
    Prepare(meter, window);
    ASSERT_TRUE(meter.AddPMJob(id, 1));

    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return window.Count(WM_PROGRESSIF_WAIT, static_cast<LPARAM>(id)) > 0; },
                                       kPassesMs))
        << Jobs();
    DWORD reason = 0;
    ASSERT_TRUE(meter.GetWaitReason(&reason));
    EXPECT_EQ(reason, vig::kWaitTrayB);
    EXPECT_NE(Jobs().find("0x00000002 acknowledged"), std::string::npos) << Jobs();
    EXPECT_EQ(window.Count(WM_PROGRESSIF_STATUS), 0) << "no progress while the job waits";

    // The window handled the tray: the meter acknowledges it and the job goes on.
    meter.ClearWaitReason(vig::kWaitTrayB);
    ASSERT_TRUE(JobsSay("0x00008002 acknowledged")) << Jobs();
    EXPECT_FALSE(meter.GetWaitReason(&reason));
    ASSERT_TRUE(
        vig::PumpMessagesUntil([&] { return window.Count(WM_PROGRESSIF_STATUS, static_cast<LPARAM>(id)) > 0; },
                               kPassesMs));

    // The top bit is acknowledged at once and never handed on.
    const int waits = window.Count(WM_PROGRESSIF_WAIT);
    ASSERT_TRUE(Sim({"job wait add 0x80000000"}));
    ASSERT_TRUE(JobsSay("0x80008002 acknowledged")) << Jobs();
    EXPECT_FALSE(meter.GetWaitReason(&reason));
    EXPECT_EQ(window.Count(WM_PROGRESSIF_WAIT), waits);
}

TEST_F(ProgressMeterTest, TheJobListKeepsOneEntryAndDropsJobsTheSpoolerLost)
{
    vigtest::SpooledJob spooled(kPrinter, L"Queued.txt");
    ASSERT_NE(spooled.Id(), 0u);
    CProgressMeter meter;
    ASSERT_EQ(meter.Initialize(kPrinter, kPort), 1);
    // The printer does not know the job yet: the meter waits for it.
    ASSERT_TRUE(meter.AddPMJob(spooled.Id(), 0));
    EXPECT_FALSE(meter.AddPMJob(spooled.Id(), 0));
    EXPECT_EQ(meter.GetJobCount(), 1);
    EXPECT_EQ(meter.GetJobId(0), spooled.Id());
    EXPECT_EQ(meter.GetJobId(1), 0u);
    vig::PumpMessagesFor(1500);
    EXPECT_TRUE(meter.IsFollowing());
    EXPECT_EQ(meter.GetJobCount(), 1);

    // The spooler no longer has it: dropped, and with an empty list the thread ends.
    spooled.Delete();
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return !meter.IsFollowing(); }, kPassesMs));
    EXPECT_EQ(meter.GetJobCount(), 0);

    // A job added afterwards starts a new thread.
    vigtest::SpooledJob next(kPrinter, L"Next.txt");
    ASSERT_TRUE(meter.AddPMJob(next.Id(), 0));
    EXPECT_TRUE(meter.IsFollowing());
    meter.RemoveJobAt(0);
    EXPECT_EQ(meter.GetJobCount(), 0);
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return !meter.IsFollowing(); }, kPassesMs));
}

TEST_F(ProgressMeterTest, DestroyEndsTheThreadWhileThePrinterIsSlowOrGone)
{
    for (const char* fault : {"fault slow 10000 job", "power off"}) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(s_printers.Reset());
        vigtest::SpooledJob spooled(kPrinter, L"Slow.pdf");
        ASSERT_NE(spooled.Id(), 0u);
        ASSERT_TRUE(Sim({"job start id " + Hex(spooled.Id()) + " pages 5"}));
        vigtest::RecordingWindow window({WM_PROGRESSIF_STATUS});
        CProgressMeter meter;
        Prepare(meter, window);
        ASSERT_TRUE(meter.AddPMJob(spooled.Id(), 1));
        ASSERT_TRUE(vig::PumpMessagesUntil([&] { return window.Count(WM_PROGRESSIF_STATUS) > 0; }, kPassesMs));
        ASSERT_TRUE(Sim({fault}));
        meter.Destroy();
        EXPECT_FALSE(meter.IsFollowing());
        ASSERT_TRUE(Sim({"fault none", "power on"}));
    }
}

} // namespace
