// What the status code asks the spooler: the printer's offline mark, whether a job waits (for the
// offline-cancel button) and a job's data type. Wine cannot enumerate jobs, so the job queries are
// substituted; the printer itself is opened for real.
#include "PrinterAttributes.h"
#include "StatusTestSetup.h"
#include "TestFiles.h"
#include "base/CBaseInfo.h"
#include "status/CPrinterStatus.h"
#include "status/CStatusInfo.h"
#include "status/SpoolerJobsForTest.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"

#include <gtest/gtest.h>

#include <winspool.h>

#include <memory>
#include <string>
#include <vector>

using namespace statustest;

namespace {

// The substituted queries are plain functions, so a test hands them their answers and reads back
// what they were asked through these globals. SetUp resets only the call counter; the others keep
// their values between tests, so a test must set the ones it depends on.
vig::JobQueryResult g_firstJob = vig::JobQueryResult::NoJob;
int g_firstJobCalls = 0;
bool g_dataTypeOk = true;
std::wstring g_dataType;
DWORD g_askedJob = 0;

// The call is counted before the handle is looked at, so a query made with a null handle would
// still show in the counter.
vig::JobQueryResult FakeFirstJob(HANDLE printer)
{
    ++g_firstJobCalls;
    return printer ? g_firstJob : vig::JobQueryResult::Failed;
}

// The data type is filled in even when the result is false. A caller that used the text without
// checking the result would thus take an unreadable job for an EMF job and fail the "job cannot be
// read" row.
bool FakeDataType(HANDLE printer, DWORD jobId, std::wstring& dataType)
{
    g_askedJob = jobId;
    dataType = g_dataType;
    return printer && g_dataTypeOk;
}

// Installs both fakes for each test and takes them out again afterwards, so they do not reach
// tests outside this fixture.
class SpoolerSeam : public testing::Test {
protected:
    void SetUp() override
    {
        vig::SetSpoolerJobQueriesForTest(FakeFirstJob, FakeDataType);
        g_firstJobCalls = 0;
    }
    void TearDown() override { vig::SetSpoolerJobQueriesForTest(nullptr, nullptr); }
};

// Status 59 starts with sub button 1614, and only a definite NoJob turns it into 0. HasJob, a
// failed query and a printer that cannot be opened all keep 1614; in the last case the query is
// not even reached, hence 0 calls. The main button stays 1600 throughout.
TEST_F(SpoolerSeam, OfflineCancelButtonNeedsAWaitingJob)
{
    UseUnreachablePrinter();
    const struct {
        const char* what;
        const wchar_t* printer;
        vig::JobQueryResult job;
        int subButton;
        int queries;
    } cases[] = {
        {"no job: button cleared", kPrinter, vig::JobQueryResult::NoJob, 0, 1},
        {"a job waits", kPrinter, vig::JobQueryResult::HasJob, 1614, 1},
        {"query failed: unchanged", kPrinter, vig::JobQueryResult::Failed, 1614, 1},
        {"printer cannot be opened", L"No Such Printer", vig::JobQueryResult::NoJob, 1614, 0},
    };
    for (const auto& c : cases) {
        vig::CBaseInfo::Instance().SetIdentityForTest(c.printer, kDriver, kPort, kModel);
        g_firstJob = c.job;
        // Reset for each row, because the expected count is per status object and not a running
        // total.
        g_firstJobCalls = 0;
        vig::CStatusInfo info(nullptr);
        // The network flag would clear the sub button; the offline check comes first.
        const std::unique_ptr<vig::CPrinterStatus> status(info.CreateStatusObject(0x4, nullptr, 0, 59, 1, 0));
        ASSERT_TRUE(status) << c.what;
        EXPECT_EQ(status->GetSubButton(), c.subButton) << c.what;
        EXPECT_EQ(status->GetMainButton(), 1600) << c.what;
        EXPECT_EQ(g_firstJobCalls, c.queries) << c.what;
    }
}

// Uses the same real printer as the offline case but status 67, so the zero count comes from the
// status and not from a failed open.
TEST_F(SpoolerSeam, OtherStatusesDoNotAskForJobs)
{
    vig::CBaseInfo::Instance().SetIdentityForTest(kPrinter, kDriver, kPort, kModel);
    vig::CStatusInfo info(nullptr);
    const std::unique_ptr<vig::CPrinterStatus> status(info.CreateStatusObject(0x4, nullptr, 0, 67, 0, 1));
    ASSERT_TRUE(status);
    EXPECT_EQ(g_firstJobCalls, 0);
}

// Shows that the result is 1 only when the printer opens, the job can be read and its data type
// names EMF in capitals. Each other row breaks one of these conditions and expects 0, including
// null names and an empty name with an unknown port.
TEST_F(SpoolerSeam, EmfSpoolByDataType)
{
    const struct {
        const char* what;
        const wchar_t* printer;
        const wchar_t* port;
        bool readable;
        const wchar_t* dataType;
        int result;
    } cases[] = {
        {"EMF job", kPrinter, kPort, true, L"NT EMF 1.008", 1},
        {"RAW job", kPrinter, kPort, true, L"RAW", 0},
        {"no data type", kPrinter, kPort, true, L"", 0},
        {"lower case is no EMF", kPrinter, kPort, true, L"nt emf 1.008", 0},
        {"job cannot be read", kPrinter, kPort, false, L"NT EMF 1.008", 0},
        {"unknown printer", L"No Such Printer", kPort, true, L"NT EMF 1.008", 0},
        {"no names at all", nullptr, nullptr, true, L"NT EMF 1.008", 0},
        {"unknown port instead of the name", L"", L"NOPORT:", true, L"NT EMF 1.008", 0},
    };
    for (const auto& c : cases) {
        g_dataTypeOk = c.readable;
        g_dataType = c.dataType;
        g_askedJob = 0;
        EXPECT_EQ(vig::CPrinterStatus::IsEMFSpool(17, c.printer, c.port), c.result) << c.what;
    }
    // The printer name alone is enough when the port is null. Job 23 differs from the 17 used in
    // the loop, so the last check shows that the number of this very call reached the query.
    g_dataTypeOk = true;
    g_dataType = L"NT EMF 1.008";
    EXPECT_EQ(vig::CPrinterStatus::IsEMFSpool(23, kPrinter, nullptr), 1);
    EXPECT_EQ(g_askedJob, 23u);
}

// Changes the attributes of the installed printer itself, so the mark found at the start is kept
// in "before" and put back once both states have been checked.
TEST(CheckPrinterOffline, FollowsTheWorkOfflineMark)
{
    DWORD before = 0;
    ASSERT_TRUE(vigtest::ReadPrinterAttributes(kPrinter, before));
    ASSERT_TRUE(vigtest::SetWorkOffline(kPrinter, true));
    EXPECT_EQ(vig::CStatusInfo::CheckPrinterOffline(kPrinter), 1);
    ASSERT_TRUE(vigtest::SetWorkOffline(kPrinter, false));
    EXPECT_EQ(vig::CStatusInfo::CheckPrinterOffline(kPrinter), 0);
    // Only the work-offline bit of the saved attributes matters here: it is turned into a bool and
    // written back.
    vigtest::SetWorkOffline(kPrinter, (before & PRINTER_ATTRIBUTE_WORK_OFFLINE) != 0);
    // A name that is unknown, empty or null counts as not offline, the same answer as for a
    // printer that is online.
    EXPECT_EQ(vig::CStatusInfo::CheckPrinterOffline(L"No Such Printer"), 0);
    EXPECT_EQ(vig::CStatusInfo::CheckPrinterOffline(L""), 0);
    EXPECT_EQ(vig::CStatusInfo::CheckPrinterOffline(nullptr), 0);
}

} // namespace

namespace {

// The trace log of one call, with the switch on.
template <class Call>
std::wstring TraceOf(Call call)
{
    const std::wstring path = vig::TraceScope::LogPath();
    // The log is written only into an existing folder.
    vigtest::MakeDirs(path.substr(0, path.rfind(L'\\')));
    ::DeleteFileW(path.c_str());
    // The switch is on only around the call, and the old log was deleted just before, so the text
    // returned holds what this one call wrote.
    vig::TraceScope::SetSwitchForTest(true);
    call();
    vig::TraceScope::SetSwitchForTest(false);
    const std::wstring text = vigtest::U16LE(vigtest::ReadBytes(path), 2);
    ::DeleteFileW(path.c_str());
    return text;
}

// Checks the log of an offline status whose job query finds nothing. Each line is searched for by
// itself, so the test fixes the wording and the line ends but not the order. The values follow the
// arguments: channel 0x4 is logged as 00000004, and status 59 is found at table index 27.
TEST_F(SpoolerSeam, TraceOfTheOfflineJobCheck)
{
    vig::CBaseInfo::Instance().SetIdentityForTest(kPrinter, kDriver, kPort, kModel);
    g_firstJob = vig::JobQueryResult::NoJob;
    vig::CStatusInfo info(nullptr);
    // The temporary unique_ptr destroys the status object before the lambda returns, so creation
    // and destruction both fall within the traced call.
    const std::wstring text = TraceOf([&] { std::unique_ptr<vig::CPrinterStatus>(info.CreateStatusObject(0x4, nullptr, 0, 59, 0, 0)); });
    for (const wchar_t* line :
         {L"CStatusInfo::CreateStatusObject\n", L"Channel : 00000004\n", L"StatusNo : 59\n",
          L"StatusInfo Table index : 27\n", L"Status is Offline\n", L"OpenPrinter Success\n", L"Job Not found\n",
          L"CStatusInfo::CreateStatusObject pCNowStatus = (CPrinterStatus *)new CPrinterStatus(&StatusClassInfo)\n",
          L"CPrinterStatus::CPrinterStatus()\n", L"pStatusClassInfo->pStatusBuff = 0\n",
          L"CreateStatusObject success\n"})
        EXPECT_NE(text.find(line), std::wstring::npos) << vig::ToCodePage(line);
    // The sub button is cleared in this case, yet that must not be logged as a button change.
    EXPECT_EQ(text.find(L"Button info changing"), std::wstring::npos);
}

} // namespace
