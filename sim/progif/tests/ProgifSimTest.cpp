// The progress interface's stand-in against the Windows build of the simulated printers, bound by
// ordinal as the progress meter binds it: following a job, every item byte for byte, commands and
// acknowledgements seen by the printer, the size rule, refused calls, and a slow or gone printer.

#include "ProgressLibrary.h"
#include "SimulatorProcess.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

namespace vigsim::test {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<BYTE>;
using Clock = std::chrono::steady_clock;

constexpr const wchar_t* kLocal = L"NORVA PX-S100";
constexpr const wchar_t* kLocalPort = L"USB001";
constexpr const wchar_t* kNetwork = L"NORVA PX-S100 (Network)";
// The time bounds of the fault and power-off tests are multiples of this, so a larger value makes
// those tests slower and their limits wider.
constexpr DWORD kTimeoutMs = 1000; // [Options] Timeout of the test's mapping file
// The number a printer gives its first job after a reset. SetUp resets both printers, so a test
// can count from here: its second job on the same printer is kFirstJob + 1.
constexpr DWORD kFirstJob = 0x1001;

// Low byte first, whatever the build: 0x104 becomes 04 01 00 00.
Bytes Le32(DWORD value) { return {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)}; }

// Two 32-bit values back to back, the layout of the 8-byte items 102 and 103: Pair(3, 12) is 03 00
// 00 00 0C 00 00 00.
Bytes Pair(DWORD first, DWORD second)
{
    Bytes bytes = Le32(first);
    const Bytes more = Le32(second);
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

// 65 UTF-16 units, zero-terminated.
Bytes TextItem(std::wstring_view text)
{
    // The zero fill supplies both the terminator and the unused tail, so a text may have at most
    // 64 units.
    Bytes bytes(130, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = BYTE(text[i] & 0xFF);
        bytes[2 * i + 1] = BYTE(text[i] >> 8);
    }
    return bytes;
}

// For fixed-size items whose used part is shorter than the item. A longer input would be cut to
// the size.
Bytes Padded(Bytes bytes, std::size_t size)
{
    bytes.resize(size, 0);
    return bytes;
}

// Measured on the steady clock, so a change of the system time cannot upset the time-out checks.
long long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

struct ItemSize {
    DWORD item;
    DWORD size;
};

// The items that can be read, with their exact sizes. SizeRule walks the whole table, so a new
// item added here is checked against the buffer rules too. 201 and 202 are absent because they can
// be written but not read.
const ItemSize kReadable[] = {{3, 4},    {4, 34},  {21, 6},  {22, 64}, {23, 130}, {24, 130}, {25, 130},
                              {26, 130}, {101, 4}, {102, 8}, {103, 8}, {104, 4},  {203, 4}};

// One simulator process serves the whole suite, while its printers are reset and the library is
// loaded anew for each test. Handles made through Open are remembered and closed after the test,
// even when an assertion ends it early.
class ProgifSim : public testing::Test {
protected:
    // Failures are stored in s_error rather than asserted here. If the start fails, s_simulator
    // stays null and SetUp then stops each test before it can use it.
    static void SetUpTestSuite()
    {
        auto simulator = std::make_unique<SimulatorProcess>();
        // The layout the monitor's tests write: both printers by name and by port.
        if (!simulator->Start({"local:0", "net:0:network"}, s_error)) return;
        if (!simulator->MapReferencePrinters(kTimeoutMs)) s_error = "the mapping file cannot be written";
        s_simulator = std::move(simulator);
    }

    static void TearDownTestSuite() { s_simulator.reset(); }

    void SetUp() override
    {
        // This must come before the first Control call, which uses s_simulator without a check.
        ASSERT_TRUE(s_error.empty()) << s_error;
        ASSERT_TRUE(m_lib.Bound()) << "progif10.dll with its nine functions by ordinal";
        // Each printer is selected and then reset, so no job, fault or event of an earlier test is
        // left and job numbers start again.
        ASSERT_TRUE(Control({"printer net", "reset", "printer local", "reset"}));
    }

    void TearDown() override
    {
        // Closes what the test left open. A test that closes a remembered handle itself must clear
        // m_open, or the handle would be closed a second time here.
        for (void* handle : m_open) m_lib.NVMA_Close(handle);
        if (HasFailure() && s_simulator) std::printf("simulator log:\n%s\n", s_simulator->Log().c_str());
    }

    static bool Control(const std::vector<std::string>& lines, std::string* output = nullptr)
    {
        return s_simulator->Control(lines, output);
    }

    // The printer's own record of its jobs. Tests search it for what really arrived, which the
    // return value of a call cannot tell.
    static std::string ShowJobs()
    {
        std::string output;
        Control({"show jobs"}, &output);
        return output;
    }

    // The defaults describe the mapped local printer, so a test names just what it varies. A
    // refused open returns null and is not remembered.
    void* Open(DWORD spoolerId, const wchar_t* printer = kLocal, const wchar_t* port = kLocalPort, DWORD level = 1)
    {
        void* handle = m_lib.NVMA_Open(printer, port, level, &spoolerId);
        if (handle != nullptr) m_open.push_back(handle);
        return handle;
    }

    // Expects success and an item of exactly this size. The 0xCC fill makes bytes the call did not
    // write visible in the caller's comparison, and a failed call gives an empty result, so that
    // comparison fails as well.
    Bytes Get(void* handle, DWORD job, DWORD item, DWORD size)
    {
        Bytes buffer(size, 0xCC);
        DWORD needed = 0;
        const BOOL ok = m_lib.NVMA_GetJobInfo(handle, job, item, buffer.data(), size, &needed);
        EXPECT_TRUE(ok) << "item " << item << ", error " << ::GetLastError();
        EXPECT_EQ(needed, size) << "item " << item;
        return ok ? buffer : Bytes();
    }

    BOOL Set(void* handle, DWORD job, DWORD item, DWORD value)
    {
        return m_lib.NVMA_SetJobInfo(handle, job, item, &value);
    }

    // Switching the power takes effect a moment after the command has answered.
    static bool WaitUntilListening(bool listening)
    {
        // The state is probed with a real connection to the printer's port, again every 50 ms, for
        // about 5 seconds. One attempt may itself take up to a second, so the wait can run
        // slightly over.
        const auto until = Clock::now() + 5s;
        for (;;) {
            net::Connect result = net::Connect::Failed;
            const net::Socket probe =
                net::ConnectTo(net::kLoopback, s_simulator->PrinterPort("local"), net::DeadlineIn(1s), result);
            if (probe.Valid() == listening) return true;
            if (Clock::now() > until) return false;
            std::this_thread::sleep_for(50ms);
        }
    }

    inline static std::unique_ptr<SimulatorProcess> s_simulator;
    inline static std::string s_error;
    ProgressLibrary m_lib{L"progif10.dll"};
    std::vector<void*> m_open;
};

TEST_F(ProgifSim, ExportsByOrdinalAndByName)
{
    // Both file names must export the same nine functions.
    for (const wchar_t* file : {L"progif10.dll", L"PXPROG.DLL"}) {
        const ProgressLibrary library(file);
        ASSERT_NE(library.module, nullptr) << "cannot load";
        EXPECT_TRUE(library.Bound());
        for (const ProgressLibrary::Export& e : ProgressLibrary::kExports) {
            const FARPROC byOrdinal = ::GetProcAddress(library.module, MAKEINTRESOURCEA(e.ordinal));
            EXPECT_NE(byOrdinal, nullptr) << e.name;
            // Equal addresses show that the ordinal leads to the function of that name, not just
            // to some function.
            EXPECT_EQ(byOrdinal, ::GetProcAddress(library.module, e.name)) << e.name;
        }
    }
}

TEST_F(ProgifSim, FollowsAJobAndReadsEveryItem)
{
    // The values are chosen so that every item has something distinct to show. The document name
    // goes in as UTF-8 (C3 A9) and must come back from item 23 as UTF-16 (E9 00).
    ASSERT_TRUE(Control({"job start id 42 doc \"Caf\xC3\xA9 report.pdf\" pages 12 done 3 sheets 6 remaining 95 "
                         "status 0x8 source 2 media 7 size 0x22 sourcename \"Front tray\" medianame Photo sizename A3 "
                         "host HOSTJOB hosttype 1 inkset 1,3,4,5,0x106 wait duplex,0x100"}));
    void* handle = Open(42);
    ASSERT_NE(handle, nullptr) << ::GetLastError();
    EXPECT_EQ(m_lib.NVMA_Test(handle), 1u);
    const DWORD job = m_lib.NVMA_GetCurrentJob(handle);
    EXPECT_EQ(job, kFirstJob); // the interface's own number, not the spooler's 42
    EXPECT_NE(m_lib.NVMA_TestJob(handle, job), 0u);
    EXPECT_EQ(m_lib.NVMA_TestJob(handle, 42), 0u);

    EXPECT_EQ(Get(handle, job, 3, 4), Le32(42));
    // The name's length, 7, then the host type, 1, then the name in single bytes. The rest of the
    // 34 bytes must be zero.
    EXPECT_EQ(Get(handle, job, 4, 34), Padded({7, 1, 'H', 'O', 'S', 'T', 'J', 'O', 'B'}, 34));
    // Three 16-bit values: source 2, media 7 and size 0x22.
    EXPECT_EQ(Get(handle, job, 21, 6), (Bytes{2, 0, 7, 0, 0x22, 0}));
    // A 16-bit count, 5, then the ink codes as 16-bit values, low byte first, so 0x106 reads 06
    // 01.
    EXPECT_EQ(Get(handle, job, 22, 64), Padded({5, 0, 1, 0, 3, 0, 4, 0, 5, 0, 6, 1}, 64));
    EXPECT_EQ(Get(handle, job, 23, 130), TextItem(L"Caf\u00E9 report.pdf"));
    EXPECT_EQ(Get(handle, job, 24, 130), TextItem(L"Front tray"));
    EXPECT_EQ(Get(handle, job, 25, 130), TextItem(L"Photo"));
    EXPECT_EQ(Get(handle, job, 26, 130), TextItem(L"A3"));
    EXPECT_EQ(Get(handle, job, 101, 4), Le32(0x8));
    // Twelve pages on 6 sheets are 2 a sheet, so 3 pages complete 1 sheet; the half-finished
    // second one does not count.
    EXPECT_EQ(Get(handle, job, 102, 8), Pair(1, 6)); // 3 of 12 pages on 6 sheets
    EXPECT_EQ(Get(handle, job, 103, 8), Pair(3, 12));
    EXPECT_EQ(Get(handle, job, 104, 4), Le32(95));
    // "duplex" stands for 0x4, which together with the 0x100 given as a number makes 0x104.
    EXPECT_EQ(Get(handle, job, 203, 4), Le32(0x104));

    ASSERT_TRUE(Control({"job step 4"}));
    // A step adds to the pages done: 3 + 4 = 7.
    EXPECT_EQ(Get(handle, job, 103, 8), Pair(7, 12));
    ASSERT_TRUE(Control({"job step 5"})); // the last pages: the job finishes by itself
    EXPECT_EQ(m_lib.NVMA_TestJob(handle, job), 0u);
    EXPECT_EQ(m_lib.NVMA_Test(handle), 0u);
    EXPECT_EQ(m_lib.NVMA_GetCurrentJob(handle), 0u);
    EXPECT_EQ(Get(handle, job, 103, 8), Pair(12, 12)); // an ended job can still be read
    EXPECT_TRUE(m_lib.NVMA_Close(handle));
    // The handle is closed already. Without this, TearDown would close it again.
    m_open.clear();
    EXPECT_FALSE(m_lib.NVMA_Close(handle));
    EXPECT_EQ(::GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST_F(ProgifSim, OpensForRunningAndWaitingJobsOnly)
{
    // Jobs 7 and 8 go to the first printer and 9 to the network one, because "printer net" changes
    // the target of the commands after it.
    ASSERT_TRUE(Control({"job start id 7", "job start id 8", "printer net", "job start id 9"}));
    void* waiting = Open(8);
    ASSERT_NE(waiting, nullptr);
    // NVMA_Test tells the state of the handle's own job: 1 while it prints, 2 while it waits, 0
    // once it has ended.
    EXPECT_EQ(m_lib.NVMA_Test(waiting), 2u);
    EXPECT_EQ(m_lib.NVMA_GetCurrentJob(waiting), kFirstJob); // job 7 prints; 8 waits
    EXPECT_NE(m_lib.NVMA_TestJob(waiting, kFirstJob + 1), 0u);
    // A null port is accepted when the printer's name is mapped.
    EXPECT_NE(Open(8, kLocal, nullptr, 2), nullptr);
    // The port when the printer's name is not mapped; the network printer by its name.
    EXPECT_NE(Open(7, L"Another name", kLocalPort), nullptr);
    void* network = Open(9, kNetwork, L"NVNET_127.0.0.1");
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(m_lib.NVMA_GetCurrentJob(network), kFirstJob); // numbered by each printer

    struct Refused {
        const char* why;
        const wchar_t* printer;
        const wchar_t* port;
        DWORD level;
        DWORD spoolerId;
    };
    // Job 7 is printing at this point, so the rows that use it are refused because of their other
    // arguments and not because of the job.
    const Refused refused[] = {
        {"level 0", kLocal, kLocalPort, 0, 7},
        {"level 3", kLocal, kLocalPort, 3, 7},
        {"null printer", nullptr, kLocalPort, 1, 7},
        {"unknown job", kLocal, kLocalPort, 1, 10},
        {"the interface's number", kLocal, kLocalPort, 1, kFirstJob},
        {"a job of the other printer", kNetwork, nullptr, 1, 7},
        {"unmapped printer, no port", L"Another name", nullptr, 1, 7},
        {"unmapped printer and port", L"Another name", L"LPT9", 1, 7},
        {"empty printer name", L"", nullptr, 1, 7},
    };
    // Going through Open means that a handle returned against expectation is still closed in
    // TearDown.
    for (const Refused& r : refused) EXPECT_EQ(Open(r.spoolerId, r.printer, r.port, r.level), nullptr) << r.why;
    // Called directly, since Open passes the address of a real spooler ID.
    EXPECT_EQ(m_lib.NVMA_Open(kLocal, kLocalPort, 1, nullptr), nullptr);
    // The last printer selected was the network one, so the local one is named again. Job 7 could
    // be opened above and must be refused once it has finished.
    ASSERT_TRUE(Control({"printer local", "job 7 finish"}));
    EXPECT_EQ(Open(7), nullptr); // ended
}

TEST_F(ProgifSim, CommandsAndAcknowledgementsReachThePrinter)
{
    // The three waits together are 0x4104: duplex 0x4, scrape 0x100 and cdtray 0x4000.
    ASSERT_TRUE(Control({"job start id 5 wait duplex,scrape,cdtray"}));
    void* handle = Open(5);
    ASSERT_NE(handle, nullptr);
    const DWORD job = m_lib.NVMA_GetCurrentJob(handle);
    // This call returns nothing, so its effect can be seen just in the printer's event list,
    // checked at the end.
    m_lib.NVMA_StartProgress(handle, job);
    EXPECT_TRUE(Set(handle, job, 201, 1));
    // Pausing sets status bit 0x10, and resuming clears it again.
    EXPECT_EQ(Get(handle, job, 101, 4), Le32(0x10));
    EXPECT_TRUE(Set(handle, job, 201, 2));
    EXPECT_EQ(Get(handle, job, 101, 4), Le32(0));
    EXPECT_TRUE(Set(handle, job, 201, 2)); // not paused: the printer ignores it, and notes it
    // Success means that the printer took the command, not that it did something: 12 is taken
    // without effect, while the unknown 7 makes the call fail.
    EXPECT_TRUE(Set(handle, job, 201, 12));
    EXPECT_FALSE(Set(handle, job, 201, 7));
    EXPECT_TRUE(Set(handle, job, 203, 0x104));
    // Acknowledging removes the given bits from the pending ones: 0x4104 without 0x104 leaves
    // 0x4000.
    EXPECT_EQ(Get(handle, job, 203, 4), Le32(0x4000));
    // The reason has to be set before the delete command, which reports it; after the delete the
    // job takes no more values.
    EXPECT_TRUE(Set(handle, job, 202, 0x10000));
    EXPECT_TRUE(Set(handle, job, 201, 3));
    EXPECT_EQ(m_lib.NVMA_TestJob(handle, job), 0u);
    EXPECT_EQ(m_lib.NVMA_Test(handle), 0u);
    // The end of progress is still recorded for a job that has just been deleted.
    m_lib.NVMA_EndProgress(handle, job);
    EXPECT_FALSE(Set(handle, job, 201, 1)); // a deleted job takes nothing more

    const std::string shown = ShowJobs();
    // Each text is searched for in the whole output, so their presence is checked but not their
    // order. "start progress" stands on the heading's line because it is the first event.
    const char* expected[] = {
        "job 0x1001 (spooler ID 5): deleted",
        "0x00004000 pending, 0x00000104 acknowledged",
        "events     start progress\n",
        " command 1 (pause)\n",
        " command 2 (resume)\n",
        " command 2 (resume) ignored: the job is not paused\n",
        " command 12 (taken, no effect)\n",
        " command 7 refused: unknown command\n",
        " acknowledged wait 0x00000104, pending now 0x00004000\n",
        " delete reason 0x00010000\n",
        " command 3 (delete), reason 0x00010000\n",
        " end progress\n",
    };
    for (const char* line : expected) EXPECT_NE(shown.find(line), std::string::npos) << line << "\nin:\n" << shown;
}

TEST_F(ProgifSim, PauseAndResumeOfAJobThatCannotPause)
{
    ASSERT_TRUE(Control({"job start id 5 status 0x8"}));
    void* handle = Open(5);
    ASSERT_NE(handle, nullptr);
    // Status 0x8 marks a job that cannot be paused. The call still succeeds, because the printer
    // received the command and chose to ignore it.
    EXPECT_TRUE(Set(handle, kFirstJob, 201, 1));
    EXPECT_EQ(Get(handle, kFirstJob, 101, 4), Le32(0x8));
    // 0x18 adds the paused bit 0x10 to 0x8. Resuming must still be ignored, and the message names
    // the blocking bit 0x8 rather than the whole status.
    ASSERT_TRUE(Control({"job set status 0x18"}));
    EXPECT_TRUE(Set(handle, kFirstJob, 201, 2));
    EXPECT_EQ(Get(handle, kFirstJob, 101, 4), Le32(0x18));
    const std::string shown = ShowJobs();
    EXPECT_NE(shown.find("command 1 (pause) ignored: the job cannot be paused (status 0x8)"), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("command 2 (resume) ignored: the job cannot be paused (status 0x8)"), std::string::npos)
        << shown;
}

TEST_F(ProgifSim, SizeRule)
{
    // The remaining time is given so that item 104 can be read; without it that item fails for
    // another reason than its size.
    ASSERT_TRUE(Control({"job start id 3 remaining 5"}));
    void* handle = Open(3);
    ASSERT_NE(handle, nullptr);
    for (const ItemSize& item : kReadable) {
        DWORD needed = 0;
        ::SetLastError(0);
        // A null buffer counts as too small whatever size is claimed, and the call still reports
        // the size needed.
        EXPECT_FALSE(m_lib.NVMA_GetJobInfo(handle, kFirstJob, item.item, nullptr, 1000, &needed)) << item.item;
        EXPECT_EQ(needed, item.size) << item.item;
        EXPECT_EQ(::GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER)) << item.item;
        // One byte short: item 3 needs 4 bytes and gets 3. The buffer must come back untouched,
        // with no partial item in it.
        Bytes small(item.size - 1, 0xCC);
        needed = 0;
        EXPECT_FALSE(m_lib.NVMA_GetJobInfo(handle, kFirstJob, item.item, small.data(), item.size - 1, &needed));
        EXPECT_EQ(needed, item.size) << item.item;
        EXPECT_EQ(small, Bytes(item.size - 1, 0xCC)) << item.item;
        // The pointer for the needed size may be null, both in this failing call and in the
        // successful one at the end of the loop.
        EXPECT_FALSE(m_lib.NVMA_GetJobInfo(handle, kFirstJob, item.item, nullptr, 0, nullptr)) << item.item;
        // A larger buffer gets the item and nothing beyond it.
        Bytes large(item.size + 8, 0xCC);
        needed = 0;
        EXPECT_TRUE(m_lib.NVMA_GetJobInfo(handle, kFirstJob, item.item, large.data(), item.size + 8, &needed));
        EXPECT_EQ(needed, item.size) << item.item;
        EXPECT_EQ(Bytes(large.end() - 8, large.end()), Bytes(8, 0xCC)) << item.item;
        EXPECT_TRUE(m_lib.NVMA_GetJobInfo(handle, kFirstJob, item.item, large.data(), item.size, nullptr));
    }
}

TEST_F(ProgifSim, UnknownJobsItemsAndHandles)
{
    ASSERT_TRUE(Control({"job start id 3"}));
    void* handle = Open(3);
    ASSERT_NE(handle, nullptr);
    // Larger than the largest item, 130 bytes, so no failure below can come from the buffer's
    // size.
    Bytes buffer(256);
    DWORD needed = 0;
    const auto get = [&](DWORD job, DWORD item) {
        return m_lib.NVMA_GetJobInfo(handle, job, item, buffer.data(), DWORD(buffer.size()), &needed);
    };
    EXPECT_FALSE(get(0x9999, 3));
    EXPECT_FALSE(get(3, 3));           // a spooler ID is no job of the interface
    EXPECT_FALSE(get(kFirstJob, 104)); // the remaining time is not known
    // Numbers next to the readable ones, and 201 and 202, which can just be written.
    for (const DWORD item : {0u, 1u, 27u, 105u, 201u, 202u, 204u}) {
        EXPECT_FALSE(get(kFirstJob, item)) << item;
        EXPECT_EQ(::GetLastError(), DWORD(ERROR_INVALID_PARAMETER)) << item;
    }
    // Items that can be read but not written, and one that does not exist.
    for (const DWORD item : {3u, 4u, 23u, 101u, 103u, 104u, 999u})
        EXPECT_FALSE(Set(handle, kFirstJob, item, 1)) << item;
    // 203 can be written, so these two calls fail because of the job number and the null value.
    EXPECT_FALSE(Set(handle, 0x9999, 203, 1));
    EXPECT_FALSE(m_lib.NVMA_SetJobInfo(handle, kFirstJob, 203, nullptr));

    // Handle numbers start at 0x5100, so 0x1234 was never handed out.
    for (void* bad : {static_cast<void*>(nullptr), reinterpret_cast<void*>(std::uintptr_t{0x1234})}) {
        EXPECT_EQ(m_lib.NVMA_Test(bad), 0u);
        EXPECT_EQ(m_lib.NVMA_GetCurrentJob(bad), 0u);
        EXPECT_EQ(m_lib.NVMA_TestJob(bad, kFirstJob), 0u);
        EXPECT_FALSE(m_lib.NVMA_GetJobInfo(bad, kFirstJob, 3, buffer.data(), 4, &needed));
        EXPECT_FALSE(Set(bad, kFirstJob, 203, 1));
        // These two return nothing; the check is that they come back and that no event reaches the
        // job.
        m_lib.NVMA_StartProgress(bad, kFirstJob);
        m_lib.NVMA_EndProgress(bad, kFirstJob);
        EXPECT_FALSE(m_lib.NVMA_Close(bad));
    }
    EXPECT_EQ(ShowJobs().find("events"), std::string::npos); // nothing reached the job
}

struct FaultCase {
    const char* command;
    DWORD error;
    bool numbersFail; // badreply's random answer may have the size of a number
};

TEST_F(ProgifSim, SlowOrFaultyPrinterFailsWithinTheTimeOut)
{
    ASSERT_TRUE(Control({"job start id 3 doc Report"}));
    void* handle = Open(3);
    ASSERT_NE(handle, nullptr);
    // The slow printer answers after 4000 ms, well past the 1000 ms time-out. Each kind of fault
    // must give its own error code.
    const FaultCase faults[] = {
        {"fault slow 4000 job", ERROR_TIMEOUT, true},      {"fault noreply job", ERROR_TIMEOUT, true},
        {"fault drop job", ERROR_INVALID_DATA, true},      {"fault garbage job", ERROR_INVALID_DATA, true},
        {"fault badreply job", ERROR_INVALID_DATA, false}, {"fault busy job", ERROR_BUSY, true},
        {"fault empty job", ERROR_NOT_FOUND, true},
    };
    Bytes buffer(130);
    for (const FaultCase& fault : faults) {
        ASSERT_TRUE(Control({fault.command}));
        const Clock::time_point start = Clock::now();
        // From the second round on, this handle has already been told the document's name. The
        // call must fail all the same: a kept answer stands in for a printer that is switched off,
        // not for one that answers badly.
        EXPECT_FALSE(m_lib.NVMA_GetJobInfo(handle, kFirstJob, 23, buffer.data(), 130, nullptr)) << fault.command;
        EXPECT_EQ(::GetLastError(), fault.error) << fault.command;
        const DWORD running = m_lib.NVMA_TestJob(handle, kFirstJob);
        DWORD spoolerId = 3;
        // Opening asks the printer about the job, so it fails under these faults too. After
        // "badreply" it may succeed, and the handle is then kept for closing.
        void* another = m_lib.NVMA_Open(kLocal, kLocalPort, 1, &spoolerId);
        if (another != nullptr) m_open.push_back(another);
        if (fault.numbersFail) {
            EXPECT_EQ(running, 0u) << fault.command;
            EXPECT_EQ(another, nullptr) << fault.command;
        }
        // Three calls, each within the time-out (and a little for the connection and the check).
        EXPECT_LT(MsSince(start), 3 * kTimeoutMs + 2000) << fault.command;
        ASSERT_TRUE(Control({"fault none"}));
        // The same handle works again on a new connection.
        EXPECT_EQ(Get(handle, kFirstJob, 23, 130), TextItem(L"Report")) << fault.command;
    }
}

TEST_F(ProgifSim, PrinterSwitchedOffAndOnAgain)
{
    ASSERT_TRUE(Control({"job start id 3"}));
    void* handle = Open(3);
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(Control({"power off"}));
    // The power command answers before the port closes, so a call made at once could still reach
    // the printer.
    ASSERT_TRUE(WaitUntilListening(false));
    const Clock::time_point start = Clock::now();
    // The handle has not asked this question before, so there is no kept answer to give and the
    // result is 0.
    EXPECT_EQ(m_lib.NVMA_Test(handle), 0u); // the connection it had was reset
    EXPECT_EQ(m_lib.NVMA_GetCurrentJob(handle), 0u);
    EXPECT_EQ(::GetLastError(), DWORD(ERROR_NOT_READY)); // nothing listens
    EXPECT_LT(MsSince(start), 2 * kTimeoutMs + 1000);
    ASSERT_TRUE(Control({"power on"}));
    ASSERT_TRUE(WaitUntilListening(true));
    // The same handle connects again by itself, and the job is still there with its old number.
    EXPECT_EQ(m_lib.NVMA_GetCurrentJob(handle), kFirstJob);
}

// The host side keeps its jobs while the printer is off, as a spooler does: what the handle was told
// last stays its answer until the printer answers again; commands cannot reach it meanwhile.
TEST_F(ProgifSim, AJobOutlivesAPowerOff)
{
    ASSERT_TRUE(Control({"job start id 4 pages 6", "job step 2"}));
    void* handle = Open(4);
    ASSERT_NE(handle, nullptr);
    // These calls do more than check the start: each leaves the answer that the handle must repeat
    // while the printer is off. They have to come before the power goes.
    ASSERT_EQ(m_lib.NVMA_Test(handle), 1u);
    ASSERT_EQ(m_lib.NVMA_GetCurrentJob(handle), kFirstJob);
    ASSERT_EQ(m_lib.NVMA_TestJob(handle, kFirstJob), 1u);
    ASSERT_EQ(Get(handle, kFirstJob, 103, 8), Pair(2, 6));
    ASSERT_TRUE(Control({"job set remaining 40"}));
    ASSERT_EQ(Get(handle, kFirstJob, 104, 4), Le32(40));

    ASSERT_TRUE(Control({"power off"}));
    ASSERT_TRUE(WaitUntilListening(false));
    DWORD remaining = 0;
    // The remaining time was answered with 40 a moment ago, yet it is not repeated from memory as
    // the other items are.
    EXPECT_FALSE(m_lib.NVMA_GetJobInfo(handle, kFirstJob, 104, &remaining, 4, nullptr)) << "the job is held";
    EXPECT_EQ(::GetLastError(), DWORD(ERROR_NOT_READY));
    EXPECT_EQ(m_lib.NVMA_Test(handle), 1u);
    EXPECT_EQ(m_lib.NVMA_GetCurrentJob(handle), kFirstJob);
    EXPECT_EQ(m_lib.NVMA_TestJob(handle, kFirstJob), 1u);
    EXPECT_EQ(Get(handle, kFirstJob, 103, 8), Pair(2, 6));
    Bytes document(130);
    // Answers are kept per question, and the document's name was not asked for while the printer
    // was on.
    EXPECT_FALSE(m_lib.NVMA_GetJobInfo(handle, kFirstJob, 23, document.data(), 130, nullptr)) << "never asked";
    EXPECT_EQ(::GetLastError(), DWORD(ERROR_NOT_READY));
    const DWORD pause = 1;
    EXPECT_FALSE(m_lib.NVMA_SetJobInfo(handle, kFirstJob, 201, &pause));
    EXPECT_EQ(::GetLastError(), DWORD(ERROR_NOT_READY));

    ASSERT_TRUE(Control({"power on", "job step 1"}));
    ASSERT_TRUE(WaitUntilListening(true));
    // 2 + 1 = 3 pages: a fresh answer replaces the kept one as soon as the printer can be reached.
    EXPECT_EQ(Get(handle, kFirstJob, 103, 8), Pair(3, 6));
    ASSERT_TRUE(Control({"job finish"}));
    // The kept answer was 1, so 0 shows that the printer itself was asked.
    EXPECT_EQ(m_lib.NVMA_TestJob(handle, kFirstJob), 0u);
}

TEST_F(ProgifSim, TheDriversNameForTheLibraryWorksTheSame)
{
    // A step without a number is one page, hence the 1 of 4 below.
    ASSERT_TRUE(Control({"job start id 11 pages 4", "job step"}));
    const ProgressLibrary driverLibrary(L"PXPROG.DLL");
    ASSERT_TRUE(driverLibrary.Bound());
    DWORD spoolerId = 11;
    // Called directly and not through Open, because TearDown closes remembered handles with the
    // other library. This handle is closed by the library that made it.
    void* handle = driverLibrary.NVMA_Open(kLocal, kLocalPort, 2, &spoolerId);
    ASSERT_NE(handle, nullptr);
    Bytes progress(8);
    EXPECT_TRUE(driverLibrary.NVMA_GetJobInfo(handle, kFirstJob, 103, progress.data(), 8, nullptr));
    EXPECT_EQ(progress, Pair(1, 4));
    EXPECT_TRUE(driverLibrary.NVMA_Close(handle));
}

} // namespace
} // namespace vigsim::test
