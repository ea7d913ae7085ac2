// BDAPI.DLL against the Windows build of the simulated printers, as the status monitor uses it:
// device ID and channel list with the size protocol, channels, status replies in each format,
// the command channel, SNMP on channel 0x4, a printer that disappears, every fault, and the fault hook.

#include "BdApiLibrary.h"
#include "SimulatorProcess.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <memory>
#include <thread>

namespace vigsim::test {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<BYTE>;
using Clock = std::chrono::steady_clock;

// WriteMapping uses these names as keys of the mapping file, so the library finds the simulated
// printers under them.
constexpr const char* kLocal = "NORVA PX-S100";
constexpr const char* kNetwork = "NORVA PX-S100 (Network)";
constexpr const char* kDeviceId = "MFG:NORVA;CMD:ESCPL2,BDC,D4;MDL:PX-S100;CLS:PRINTER;DES:NORVA PX-S100;";
constexpr DWORD kTimeoutMs = 2000;  // [Options] Timeout of the test's mapping file
constexpr int kPrinterName = 1;
constexpr int kPortName = 0;

// The idle reference printer's status replies, written out by hand.
const Bytes kIdleBinary{'@', 'B', 'D', 'C', ' ', 'S', 'T', '2', 0x0D, 0x0A, 0x12, 0x00, 0x01, 0x01, 0x04,
                        0x0F, 0x0D, 0x03, 0x01, 0x00, 0x64, 0x03, 0x01, 0x64, 0x04, 0x02, 0x64, 0x05, 0x03, 0x64};

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

long long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Being set is enough; the value does not matter.
bool I386Emulated() { return std::getenv("VIG_I386_EMULATED") != nullptr; }

// Under i386 emulation (qemu-i386) 32-bit Wine breaks at random points of longer runs: "wine client
// error", "stack smashing detected" inside Wine, a page fault or an illegal instruction in Wine's
// own unwinding code reading the exception chain at fs:[0], jumps into data. Measured here in six
// full runs of this test, each ending elsewhere, and with a program whose two threads only sleep
// in a loop. TestMain.cpp then runs only the tests that depend on the architecture; the long ones
// say so when they are run there by hand.
#define SKIP_LONG_RUN_UNDER_I386_EMULATION()                                                                 \
    if (I386Emulated()) GTEST_SKIP() << "long run left to the x86-64 build under i386 emulation"

// Gives a port that refuses connections: 0 lets the system pick a free one, and nothing listens
// there afterwards. The entry "Nowhere" leads to it and must end in -7.
std::uint16_t ClosedPort()
{
    std::uint16_t port = 0;
    std::string error;
    net::ListenLoopback(0, port, error);  // the listener closes at once
    return port;
}

// One simulator process and one mapping file serve the whole suite, while the library is loaded
// and initialised again for each test. Tests start from printers that SetUp has reset, and a test
// that changes the mapping file must put it back. A failed start is kept in s_error, which SetUp
// turns into a failure of each test.
class BdApiSim : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_simulator = std::make_unique<SimulatorProcess>();
        std::string error;
        if (!s_simulator->Start({"local:0", "net:0:network"}, error)) {
            s_error = error;
            return;
        }
        // The library looks at the variable and the file at each call that names a printer, so
        // both must be in place before the first test.
        s_mapping = s_simulator->Folder() + L"BDAPISIM.INI";
        WriteMapping(kTimeoutMs);
        ::SetEnvironmentVariableW(L"BDAPISIM_INI", s_mapping.c_str());
    }

    static void TearDownTestSuite()
    {
        ::SetEnvironmentVariableW(L"BDAPISIM_INI", nullptr);
        s_simulator.reset();
    }

    // Replaces the whole mapping file. A time-out of 0 leaves out [Options], which brings back the
    // library's default of 5000 ms.
    static void WriteMapping(DWORD timeoutMs)
    {
        const std::string local = "127.0.0.1:" + std::to_string(s_simulator->PrinterPort("local"));
        const std::string net = "127.0.0.1:" + std::to_string(s_simulator->PrinterPort("net"));
        std::ofstream file(std::string(s_mapping.begin(), s_mapping.end()), std::ios::trunc);
        // Besides the two printers there are entries that must fail: an address outside the
        // loopback range, one without a port, and a port where nothing listens. Each printer is
        // also listed under a port name.
        file << "[Printers]\n"
             << kLocal << "=" << local << "\n"
             << kNetwork << "=" << net << "\n"
             << "Remote=10.0.0.1:9101\nNo Port=127.0.0.1\nNowhere=127.0.0.1:" << ClosedPort() << "\n"
             << "[Ports]\nUSB001=" << local << "\nNVNET_127.0.0.1=" << net << "\n";
        if (timeoutMs != 0) file << "[Options]\nTimeout=" << timeoutMs << "\n";
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_error.empty()) << s_error;
        ASSERT_TRUE(m_bd.Loaded()) << "BDAPI.DLL with all twelve functions";
        // The local printer must come last: many tests send commands without naming a printer and
        // mean the local one.
        ASSERT_TRUE(Control({"printer net", "reset", "printer local", "reset"}));
        ASSERT_EQ(m_bd.BDInitialize(), 0);
    }

    void TearDown() override
    {
        // Pairs with the BDInitialize of SetUp, so a test that releases more often must initialise
        // again.
        m_bd.BDRelease();
        if (HasFailure()) std::printf("simulator log:\n%s\n", s_simulator->Log().c_str());
    }

    static bool Control(const std::vector<std::string>& lines) { return s_simulator->Control(lines); }

    // Waits up to five seconds until the local printer's port takes connections (`listening`) or
    // refuses them: switching the power takes effect a moment after the command has answered.
    static bool WaitUntilListening(bool listening)
    {
        const std::uint16_t port = s_simulator->PrinterPort("local");
        const auto until = Clock::now() + 5s;
        // The time is checked after a probe, so at least one is made, and the wait can pass five
        // seconds by the length of the last probe.
        for (;;) {
            net::Connect result = net::Connect::Failed;
            const net::Socket probe = net::ConnectTo(net::kLoopback, port, net::DeadlineIn(1s), result);
            // Refused and timed out both count as not listening.
            if ((result == net::Connect::Connected) == listening) return true;
            if (Clock::now() > until) return false;
            std::this_thread::sleep_for(20ms);
        }
    }

    int Open(const char* name, DWORD channel, int kind = kPrinterName) const
    {
        return m_bd.BDOpenChannel(kind, name, channel);
    }

    static std::unique_ptr<SimulatorProcess> s_simulator;
    static std::wstring s_mapping;
    static std::string s_error;
    // As a member it is built for each test and destroyed after TearDown, so BDRelease runs before
    // the library is freed.
    BdApiLibrary m_bd;
};

std::unique_ptr<SimulatorProcess> BdApiSim::s_simulator;
std::wstring BdApiSim::s_mapping;
std::string BdApiSim::s_error;

// Covers the size protocol at its limits: no buffer, a buffer of the told size, one too small and
// one that fits exactly. Printer names and port names lead to the same two printers, and all four
// must give the same text.
TEST_F(BdApiSim, DeviceIdThroughTheSizeProtocol)
{
    for (const auto& [kind, name] : {std::pair{kPrinterName, kLocal}, std::pair{kPortName, "USB001"},
                                     std::pair{kPrinterName, kNetwork}, std::pair{kPortName, "NVNET_127.0.0.1"}}) {
        DWORD size = 0;
        EXPECT_EQ(m_bd.BDGetDeviceID(kind, name, nullptr, &size), -4) << name;
        EXPECT_EQ(size, std::strlen(kDeviceId));
        std::string id;
        EXPECT_EQ(m_bd.DeviceId(kind, name, id), static_cast<int>(std::strlen(kDeviceId))) << name;
        EXPECT_EQ(id, kDeviceId);
    }
    // A buffer that is too small gets nothing, only the size.
    char small[10] = {};
    DWORD size = sizeof small;
    EXPECT_EQ(m_bd.BDGetDeviceID(kPrinterName, kLocal, small, &size), -4);
    EXPECT_EQ(size, std::strlen(kDeviceId));
    // Still zero, while the text starts with M: not even a part was copied.
    EXPECT_EQ(small[0], 0);
    // An exact buffer gets the text without a terminator.
    std::string exact(std::strlen(kDeviceId), 'x');
    // With no spare byte the library adds no terminator, and the result equals the length told
    // before.
    size = static_cast<DWORD>(exact.size());
    EXPECT_EQ(m_bd.BDGetDeviceID(kPrinterName, kLocal, exact.data(), &size), static_cast<int>(exact.size()));
    EXPECT_EQ(exact, kDeviceId);
}

TEST_F(BdApiSim, ChannelListsOfLocalAndNetworkPrinters)
{
    DWORD size = 0;
    EXPECT_EQ(m_bd.BDGetAvailableChannel(kPrinterName, kLocal, nullptr, &size), -4);
    // Two entries of 8 bytes; the call with a buffer returns 2, the number of entries.
    EXPECT_EQ(size, 16u);
    Bytes list;
    ASSERT_EQ(m_bd.Channels(kPrinterName, kLocal, list), 2);
    // Both halves of an entry are little-endian: 05 00 00 10 is channel 0x10000005, and the four
    // bytes after it hold its value 7.
    EXPECT_EQ(list, (Bytes{0x04, 0, 0, 0, 0x04, 0, 0, 0, 0x05, 0, 0, 0x10, 0x07, 0, 0, 0}));
    ASSERT_EQ(m_bd.Channels(kPortName, "NVNET_127.0.0.1", list), 1);
    EXPECT_EQ(list, (Bytes{0x04, 0, 0, 0, 0x07, 0x80, 0, 0})) << "status, commands (over SNMP), network";
    ASSERT_TRUE(Control({"channel add 0x2000001 0x8004 record"}));
    ASSERT_EQ(m_bd.Channels(kPrinterName, kLocal, list), 3);
    // The added channel comes last, from byte 16 on: 0x2000001 is 01 00 00 02 and 0x8004 is 04 80
    // 00 00.
    EXPECT_EQ(Bytes(list.begin() + 16, list.end()), (Bytes{0x01, 0, 0, 0x02, 0x04, 0x80, 0, 0}));
}

// Three channels are open at once, each with its own handle and connection, and each returns
// another form of status: binary, text and record.
TEST_F(BdApiSim, StatusInEachFormat)
{
    // After the reset the printer offers two channels and this is not one of them, so it must be
    // added before BDOpenChannel can succeed.
    ASSERT_TRUE(Control({"channel add 0x2000001 0x8004 record"}));
    const int binary = Open(kLocal, 0x4);
    ASSERT_GT(binary, 0);
    DWORD size = 0;
    EXPECT_EQ(m_bd.BDGetStatus(binary, nullptr, &size), -4);
    EXPECT_EQ(size, kIdleBinary.size());
    // As the status monitor does it: a buffer of exactly the size it was told.
    Bytes reply(size);
    EXPECT_EQ(m_bd.BDGetStatus(binary, reply.data(), &size), static_cast<int>(kIdleBinary.size()));
    EXPECT_EQ(reply, kIdleBinary);

    ASSERT_TRUE(Control({"format text 0x10000005"}));
    const int text = Open(kLocal, 0x10000005);
    ASSERT_GT(text, 0);
    EXPECT_NE(text, binary);
    // The first line has 9 bytes, ST 6, IQ 12 and INK 24; with the closing 0x0C that makes 52.
    EXPECT_EQ(m_bd.Status(text, reply), 52);
    EXPECT_EQ(reply, Text("@BDC ST\r\nST:04;IQ:64646464;INK:0001,0003,0004,0005;\x0C"));

    const int record = Open(kLocal, 0x2000001);
    ASSERT_GT(record, 0);
    EXPECT_EQ(m_bd.Status(record, reply), 9);
    EXPECT_EQ(reply, (Bytes{'h', 'b', 'm', 0x01, 0x01, 0x04, 0xFE, 0x01, 0x01}));

    for (const int handle : {binary, text, record}) EXPECT_EQ(m_bd.BDCloseChannel(handle), 0);
    // The first close took the handle out of the table, so it is now as unknown as one never given
    // out.
    EXPECT_EQ(m_bd.BDCloseChannel(binary), -5) << "closed already";
    EXPECT_EQ(m_bd.BDGetStatus(binary, nullptr, &size), -5);
}

TEST_F(BdApiSim, StatusFollowsThePrinter)
{
    const int handle = Open("USB001", 0x4, kPortName);
    ASSERT_GT(handle, 0);
    ASSERT_TRUE(Control({"preset paperjam", "ink CY 25", "warn add 0x11"}));
    Bytes reply;
    // Six more than the idle reply's 30: the reply has two more fields of three bytes each. Ink
    // set to 25 shows as 0x19 and the warning as 0x11.
    ASSERT_EQ(m_bd.Status(handle, reply), 36);
    // Leaves out the first ten bytes, the text line before the binary part.
    EXPECT_EQ(Bytes(reply.begin() + 10, reply.end()),
              (Bytes{0x18, 0x00, 0x01, 0x01, 0x00, 0x02, 0x01, 0x04, 0x04, 0x01, 0x11, 0x0F, 0x0D, 0x03, 0x01, 0x00, 0x64,
                     0x03, 0x01, 0x19, 0x04, 0x02, 0x64, 0x05, 0x03, 0x64}));
    // The reply told in the first call is the one delivered, even when the printer changes between.
    DWORD size = 0;
    ASSERT_EQ(m_bd.BDGetStatus(handle, nullptr, &size), -4);
    ASSERT_TRUE(Control({"reset"}));
    Bytes told(size);
    ASSERT_EQ(m_bd.BDGetStatus(handle, told.data(), &size), 36);
    EXPECT_EQ(told, reply);
    // Delivery emptied the kept reply, so this call asks the printer again and sees the reset.
    EXPECT_EQ(m_bd.Status(handle, reply), static_cast<int>(kIdleBinary.size()));
    EXPECT_EQ(m_bd.BDCloseChannel(handle), 0);
}

// Goes through the refusals by result: -2 for a bad argument, -3 for a name without a usable
// endpoint, -5 for an unknown handle, -6 for a channel the printer lacks, -7 for a refused
// connection and -12 for the options.
TEST_F(BdApiSim, RefusedCalls)
{
    DWORD size = 0;
    BYTE byte = 0;
    EXPECT_EQ(m_bd.BDGetDeviceID(2, kLocal, nullptr, &size), -2);
    EXPECT_EQ(m_bd.BDGetDeviceID(kPrinterName, nullptr, nullptr, &size), -2);
    EXPECT_EQ(m_bd.BDGetDeviceID(kPrinterName, kLocal, nullptr, nullptr), -2);
    EXPECT_EQ(m_bd.BDGetAvailableChannel(-1, kLocal, nullptr, &size), -2);
    EXPECT_EQ(m_bd.BDGetDeviceID(kPrinterName, "NORVA PX-S999", nullptr, &size), -3);
    EXPECT_EQ(m_bd.BDGetDeviceID(kPortName, kLocal, nullptr, &size), -3) << "a printer name is no port name";
    EXPECT_EQ(m_bd.BDGetDeviceID(kPrinterName, "Remote", nullptr, &size), -3) << "only loopback addresses";
    EXPECT_EQ(m_bd.BDGetDeviceID(kPrinterName, "No Port", nullptr, &size), -3);
    // This name does map to a loopback endpoint, so the failure comes from connecting and not from
    // the lookup.
    EXPECT_EQ(m_bd.BDGetDeviceID(kPrinterName, "Nowhere", nullptr, &size), -7);
    // Names end at 259 characters; 300 is refused before the file is read.
    EXPECT_EQ(m_bd.BDGetDeviceID(kPrinterName, std::string(300, 'N').c_str(), nullptr, &size), -3);
    EXPECT_EQ(Open(kLocal, 0x10010003), -6) << "a channel the printer does not offer";
    EXPECT_EQ(Open(kLocal, 0x4, 5), -2);
    EXPECT_EQ(Open("Nowhere", 0x4), -7);
    EXPECT_EQ(m_bd.BDGetStatus(12345, nullptr, &size), -5);
    EXPECT_EQ(m_bd.BDReceive(12345, nullptr, &size, 10), -5);
    EXPECT_EQ(m_bd.BDSend(12345, &byte, 1), -5);
    EXPECT_EQ(m_bd.BDReceiveCancel(12345), -5);
    EXPECT_EQ(m_bd.BDCloseChannel(12345), -5);
    EXPECT_EQ(m_bd.BDSetOption(0, 1, nullptr, 0), -12);
    EXPECT_EQ(m_bd.BDGetOption(0, 1, nullptr, &size), -12);
    const int handle = Open(kLocal, 0x4);
    ASSERT_GT(handle, 0);
    // The handle is checked first, so these calls need a valid one to reach the checks of the
    // other arguments.
    EXPECT_EQ(m_bd.BDGetStatus(handle, nullptr, nullptr), -2);
    EXPECT_EQ(m_bd.BDSend(handle, nullptr, 1), -2);
    EXPECT_EQ(m_bd.BDSend(handle, &byte, 0), -2);
    EXPECT_EQ(m_bd.BDCloseChannel(handle), 0);
}

// The count runs from 1 after SetUp to 2, back to 1 and then to 0, where the channels are closed
// and calls give -1.
TEST_F(BdApiSim, InitializeAndReleaseAreCounted)
{
    DWORD size = 0;
    EXPECT_EQ(m_bd.BDInitialize(), 0);
    EXPECT_EQ(m_bd.BDRelease(), 0);
    EXPECT_EQ(m_bd.BDGetDeviceID(kPrinterName, kLocal, nullptr, &size), -4) << "still initialised once";
    const int handle = Open(kLocal, 0x4);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(m_bd.BDRelease(), 0);
    EXPECT_EQ(m_bd.BDGetDeviceID(kPrinterName, kLocal, nullptr, &size), -1);
    EXPECT_EQ(m_bd.BDGetStatus(handle, nullptr, &size), -1);
    EXPECT_EQ(Open(kLocal, 0x4), -1);
    EXPECT_EQ(m_bd.BDRelease(), -1);
    // Also restores the count that TearDown takes back.
    ASSERT_EQ(m_bd.BDInitialize(), 0);
    EXPECT_EQ(m_bd.BDGetStatus(handle, nullptr, &size), -5) << "release closed every channel";
}

// Follows one handle through a power cut: the handle stays valid while its connection is gone, and
// each later call tries to connect again.
TEST_F(BdApiSim, PrinterThatDisappearsAndComesBack)
{
    SKIP_LONG_RUN_UNDER_I386_EMULATION();
    const int handle = Open(kLocal, 0x4);
    ASSERT_GT(handle, 0);
    ASSERT_TRUE(Control({"power off"}));
    ASSERT_TRUE(WaitUntilListening(false));
    Bytes reply;
    const auto start = Clock::now();
    // Allowed are -9, when the old connection breaks during the exchange, and -7, when a new one
    // is refused. Both leave the link closed, so the next call has to connect.
    const int off = m_bd.Status(handle, reply);
    EXPECT_TRUE(off == -7 || off == -9) << off;
    EXPECT_EQ(m_bd.Status(handle, reply), -7) << "nothing listens any more";
    // A refused connect does not use up the time-out, so both failed calls together stay below
    // one.
    EXPECT_LT(MsSince(start), kTimeoutMs);
    EXPECT_EQ(Open(kLocal, 0x4), -7);
    std::string id;
    EXPECT_EQ(m_bd.DeviceId(kPrinterName, kLocal, id), -7);
    ASSERT_TRUE(Control({"power on"}));
    ASSERT_TRUE(WaitUntilListening(true));
    // The new connection opens channel 0x4 again inside this call, without another BDOpenChannel.
    EXPECT_EQ(m_bd.Status(handle, reply), static_cast<int>(kIdleBinary.size())) << "the same handle works again";
    EXPECT_EQ(m_bd.BDCloseChannel(handle), 0);
}

// One fault with the expected result and the time the call may take. The lower bound proves that
// the library really waited, the upper one that it did not wait much longer.
struct FaultCase {
    const char* command;
    int expected;  // 1 = a reply (more than 0)
    long long atLeastMs;
    long long atMostMs;
};

// With a time-out of 2000 ms, a delay of 700 still gives a reply, and one of 4000 gives -8 after
// 1900 to 3500 ms. Faults that answer or hang up must end below the time-out. A bad reply still
// counts as a reply, since the library passes status bytes on without looking into them.
const FaultCase kStatusFaults[] = {
    {"fault slow 700 status", 1, 650, kTimeoutMs},
    {"fault slow 4000 status", -8, kTimeoutMs - 100, kTimeoutMs + 1500},
    {"fault noreply status", -8, kTimeoutMs - 100, kTimeoutMs + 1500},
    {"fault garbage status", -9, 0, kTimeoutMs},
    {"fault drop status", -9, 0, kTimeoutMs},
    {"fault busy status", -17, 0, kTimeoutMs},
    {"fault empty status", 0, 0, kTimeoutMs},
    {"fault badreply status", 1, 0, kTimeoutMs},
    {"fault noreply open", 1, 0, kTimeoutMs},  // the channel's connection is open already
};

TEST_F(BdApiSim, StatusFaultsEndWithinTheTimeOut)
{
    SKIP_LONG_RUN_UNDER_I386_EMULATION();
    // One handle runs through all rows. The good status call at the end of each row opens the
    // channel again where the fault cost the connection; the last row needs this, as its fault
    // would otherwise hit a new open.
    const int handle = Open(kLocal, 0x4);
    ASSERT_GT(handle, 0);
    for (const FaultCase& fault : kStatusFaults) {
        SCOPED_TRACE(fault.command);
        ASSERT_TRUE(Control({fault.command}));
        Bytes reply;
        const auto start = Clock::now();
        const int result = m_bd.Status(handle, reply);
        const long long ms = MsSince(start);
        if (fault.expected == 1) EXPECT_GT(result, 0);
        else EXPECT_EQ(result, fault.expected);
        EXPECT_GE(ms, fault.atLeastMs);
        EXPECT_LE(ms, fault.atMostMs);
        ASSERT_TRUE(Control({"fault none"}));
        EXPECT_EQ(m_bd.Status(handle, reply), static_cast<int>(kIdleBinary.size())) << "and then it works again";
        EXPECT_EQ(reply, kIdleBinary);
    }
    EXPECT_EQ(m_bd.BDCloseChannel(handle), 0);
}

TEST_F(BdApiSim, FaultsOfTheOtherRequests)
{
    SKIP_LONG_RUN_UNDER_I386_EMULATION();
    DWORD size = 0;
    std::string id;
    Bytes list;
    ASSERT_TRUE(Control({"fault noreply deviceid"}));
    auto start = Clock::now();
    EXPECT_EQ(m_bd.BDGetDeviceID(kPrinterName, kLocal, nullptr, &size), -8);
    EXPECT_LE(MsSince(start), kTimeoutMs + 1500);
    ASSERT_TRUE(Control({"fault empty deviceid channels"}));
    // An empty device ID still goes through the size protocol: -4 with a size of 0, not a result
    // of 0.
    EXPECT_EQ(m_bd.BDGetDeviceID(kPrinterName, kLocal, nullptr, &size), -4);
    EXPECT_EQ(size, 0u);
    // The helper's second call passes a one-byte buffer with a size of 0 and gets 0 entries.
    EXPECT_EQ(m_bd.Channels(kPrinterName, kLocal, list), 0) << "no channels";
    ASSERT_TRUE(Control({"fault badreply channels"}));
    // The library checks only that the length is a multiple of 8 and at most 512 bytes, so random
    // bytes of such a length pass.
    const int channels = m_bd.Channels(kPrinterName, kLocal, list);
    EXPECT_TRUE(channels == -9 || channels > 0) << "random bytes are no list, unless they happen to look like one";
    ASSERT_TRUE(Control({"fault drop open"}));
    // BDOpenChannel opens the channel at the printer before it gives out a handle, so a fault on
    // open shows here and not in a later call.
    EXPECT_EQ(Open(kLocal, 0x4), -9);
    ASSERT_TRUE(Control({"fault busy open once"}));
    EXPECT_EQ(Open(kLocal, 0x4), -17);
    const int handle = Open(kLocal, 0x4);
    EXPECT_GT(handle, 0) << "once means once";
    EXPECT_EQ(m_bd.BDCloseChannel(handle), 0);
}

TEST_F(BdApiSim, TimeOutIsFiveSecondsUnlessTheMappingFileSaysOtherwise)
{
    SKIP_LONG_RUN_UNDER_I386_EMULATION();
    // The time-out is read when the channel is opened, so the file must change before Open.
    WriteMapping(0);
    const int handle = Open(kLocal, 0x4);
    ASSERT_GT(handle, 0);
    ASSERT_TRUE(Control({"fault noreply status"}));
    Bytes reply;
    const auto start = Clock::now();
    EXPECT_EQ(m_bd.Status(handle, reply), -8);
    const long long ms = MsSince(start);
    // The suite shares this file, so the short time-out goes back in before the checks. The open
    // handle keeps its 5000 ms.
    WriteMapping(kTimeoutMs);
    EXPECT_GE(ms, 4900);
    EXPECT_LE(ms, 6500);
    EXPECT_EQ(m_bd.BDCloseChannel(handle), 0);
}

// Sends commands and fetches their replies, then goes through the ways a receive ends without one:
// the caller's time-out, a cancel from another thread and a printer that never answers. One handle
// serves throughout, across the reconnects these cause.
TEST_F(BdApiSim, CommandChannelSendAndReceive)
{
    SKIP_LONG_RUN_UNDER_I386_EMULATION();
    const int handle = Open(kLocal, 0x10000005);
    ASSERT_GT(handle, 0);
    const BYTE st[] = {0x73, 0x74, 0x01, 0x00, 0x01};
    EXPECT_EQ(m_bd.BDSend(handle, st, sizeof st), 5);
    DWORD size = 0;
    // Without a buffer this call fetches the reply and keeps it; the next one only copies it out.
    EXPECT_EQ(m_bd.BDReceive(handle, nullptr, &size, 5000), -4);
    EXPECT_EQ(size, kIdleBinary.size());
    Bytes reply(size + 1, 0);
    EXPECT_EQ(m_bd.BDReceive(handle, reply.data(), &size, 5000), static_cast<int>(kIdleBinary.size()));
    reply.resize(size);
    EXPECT_EQ(reply, kIdleBinary);

    // Nothing more to receive: the wait is the caller's time-out.
    auto start = Clock::now();
    // With no reply the helper stops after its first call, so the time measured is one wait and
    // not two.
    EXPECT_EQ(m_bd.ReceiveReply(handle, 400, reply), -10);
    EXPECT_GE(MsSince(start), 350);
    EXPECT_LE(MsSince(start), 400 + 1500);

    // A command the printer does not answer, and a receive that another thread cancels.
    ASSERT_TRUE(Control({"chip 1 answer none"}));
    const BYTE ii[] = {0x69, 0x69, 0x02, 0x00, 0x01, 0x01};
    EXPECT_EQ(m_bd.BDSend(handle, ii, sizeof ii), 6);
    // The pause lets BDReceive begin first, because it forgets a cancel that came before it.
    std::thread canceller([&] {
        std::this_thread::sleep_for(300ms);
        m_bd.BDReceiveCancel(handle);
    });
    start = Clock::now();
    EXPECT_EQ(m_bd.BDReceive(handle, nullptr, &size, 20000), -10);
    canceller.join();
    // Far below the 20 seconds asked for, so it was the cancel that ended the wait.
    EXPECT_LT(MsSince(start), 3000);

    // The receive time-out also ends a printer that never answers.
    ASSERT_TRUE(Control({"fault noreply receive"}));
    start = Clock::now();
    EXPECT_EQ(m_bd.BDReceive(handle, nullptr, &size, 500), -10);
    // The library allows 1000 ms beyond the 500 for the printer's answer, so the call should end
    // after about 1500.
    EXPECT_LE(MsSince(start), 500 + 1500);
    ASSERT_TRUE(Control({"fault none"}));
    EXPECT_EQ(m_bd.BDSend(handle, st, sizeof st), 5) << "the channel reconnects";
    EXPECT_EQ(m_bd.ReceiveReply(handle, 5000, reply), static_cast<int>(kIdleBinary.size()));
    // No receive is waiting here; the cancel is accepted all the same.
    EXPECT_EQ(m_bd.BDReceiveCancel(handle), 0);
    EXPECT_EQ(m_bd.BDCloseChannel(handle), 0);
    std::string log;
    ASSERT_TRUE(s_simulator->Control({"show"}, &log));
    // Each command is there once and in order, so the reconnects in between neither lost nor
    // repeated one.
    EXPECT_NE(log.find("last commands: st; ii slot 1; st"), std::string::npos) << log;
}

// SNMP GetRequests as the monitor sends them on channel 0x4, written out by hand.
const Bytes kPublic{0x04, 0x06, 'p', 'u', 'b', 'l', 'i', 'c'};
const Bytes kD4Prefix{0x2B, 0x06, 0x01, 0x04, 0x01, 0xA4, 0x34, 0x01, 0x02, 0x02, 0x2C, 0x01, 0x01, 0x02, 0x01};
const Bytes kOlderPrefix{0x2B, 0x06, 0x01, 0x04, 0x01, 0xA4, 0x34, 0x01, 0x02, 0x02, 0x28, 0x01, 0x01, 0x02};
const Bytes kRequestFields{0x02, 0x01, 0x01, 0x02, 0x01, 0x00, 0x02, 0x01, 0x00};  // id 1, status 0, index 0
const Bytes kStatusCommand{0x73, 0x74, 0x01, 0x00, 0x01};
// rj, job id 0x8001 (escaped: 01 81 00 00 00), type 1, name "AB".
const Bytes kEscapedJobReset{0x72, 0x6A, 0x08, 0x00, 0x00, 0x01, 0x01, 0x81, 0x00, 0x00, 0x00, 0x41, 0x42};

// Only joins the parts. The length bytes among them are written by hand and must be changed with a
// part that grows.
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The lengths nest: 0x32 is 50 bytes, 3 for the version, 8 for the community, 2 for the request's
// own header and 0x25 for its content. The innermost 0x14 is the OID, 15 bytes of prefix and 5 of
// command. The pieces must stay defined above, as the globals of a file are initialised in order.
const Bytes kD4Status = Concat({{0x30, 0x32, 0x02, 0x01, 0x00}, kPublic, {0xA0, 0x25}, kRequestFields,
                                {0x30, 0x1A, 0x30, 0x18, 0x06, 0x14}, kD4Prefix, kStatusCommand, {0x05, 0x00}});
// The OID length 0x1F is 31: 14 bytes of prefix, 4 more and the 13 of the escaped command. The
// escape is needed because an OID carries seven bits in a byte, so the value 0x80 takes two, 81
// 00.
const Bytes kOlderJobReset = Concat({{0x30, 0x3D, 0x02, 0x01, 0x00}, kPublic, {0xA0, 0x30}, kRequestFields,
                                     {0x30, 0x25, 0x30, 0x23, 0x06, 0x1F}, kOlderPrefix, {0x0F, 0x08, 0x00, 0x0C},
                                     kEscapedJobReset, {0x05, 0x00}});

int SendBytes(const BdApiLibrary& bd, int handle, const Bytes& bytes)
{
    return bd.BDSend(handle, bytes.data(), static_cast<DWORD>(bytes.size()));
}

TEST_F(BdApiSim, SnmpStatusRequestToTheNetworkPrinter)
{
    const int handle = Open(kNetwork, 0x4);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(SendBytes(m_bd, handle, kD4Status), static_cast<int>(kD4Status.size()));
    // The answer repeats the request's OID and puts an octet string in place of the null. Its
    // length 0x1F is 31, one zero byte and the 30 of the idle status. Type A2 marks a response,
    // where the request has A0.
    const Bytes expected = Concat({{0x30, 0x51, 0x02, 0x01, 0x00}, kPublic, {0xA2, 0x44}, kRequestFields,
                                   {0x30, 0x39, 0x30, 0x37, 0x06, 0x14}, kD4Prefix, kStatusCommand,
                                   {0x04, 0x1F, 0x00}, kIdleBinary});
    DWORD size = 0;
    EXPECT_EQ(m_bd.BDReceive(handle, nullptr, &size, 5000), -4);
    EXPECT_EQ(size, expected.size());
    Bytes reply(size + 1, 0);
    EXPECT_EQ(m_bd.BDReceive(handle, reply.data(), &size, 5000), static_cast<int>(expected.size()));
    reply.resize(size);
    EXPECT_EQ(reply, expected);
    // Once more through the helper's size protocol.
    EXPECT_EQ(SendBytes(m_bd, handle, kD4Status), static_cast<int>(kD4Status.size()));
    EXPECT_EQ(m_bd.ReceiveReply(handle, 5000, reply), static_cast<int>(expected.size()));
    EXPECT_EQ(reply, expected);
    // The status channel itself is unchanged.
    EXPECT_EQ(m_bd.Status(handle, reply), static_cast<int>(kIdleBinary.size()));
    EXPECT_EQ(reply, kIdleBinary);
    EXPECT_EQ(m_bd.BDCloseChannel(handle), 0);
}

TEST_F(BdApiSim, SnmpOlderFormJobResetToAPrinterWithoutD4)
{
    SKIP_LONG_RUN_UNDER_I386_EMULATION();
    // The new device ID has no D4 in its CMD list, which goes with the older OID prefix used
    // below.
    ASSERT_TRUE(Control({"printer net", "set deviceid MFG:NORVA;CMD:ESCPL2,BDC;MDL:PX-S100;"}));
    const int handle = Open(kNetwork, 0x4);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(SendBytes(m_bd, handle, kOlderJobReset), static_cast<int>(kOlderJobReset.size()));
    const Bytes expected = Concat({{0x30, 0x44, 0x02, 0x01, 0x00}, kPublic, {0xA2, 0x37}, kRequestFields,
                                   {0x30, 0x2C, 0x30, 0x2A, 0x06, 0x1F}, kOlderPrefix, {0x0F, 0x08, 0x00, 0x0C},
                                   kEscapedJobReset, {0x04, 0x07, 0x00}, Text("rj:OK;")});
    Bytes reply;
    EXPECT_EQ(m_bd.ReceiveReply(handle, 5000, reply), static_cast<int>(expected.size()));
    EXPECT_EQ(reply, expected);
    // The job reset refused once, then accepted.
    ASSERT_TRUE(Control({"printer net", "rj answer na once"}));
    // Both answers have six characters, so the message keeps its length and only its end differs.
    for (const char* answer : {"rj:NA;", "rj:OK;"}) {
        EXPECT_EQ(SendBytes(m_bd, handle, kOlderJobReset), static_cast<int>(kOlderJobReset.size()));
        ASSERT_EQ(m_bd.ReceiveReply(handle, 5000, reply), static_cast<int>(expected.size()));
        EXPECT_EQ(Text(std::string(reply.end() - 6, reply.end())), Text(answer));
    }
    EXPECT_EQ(m_bd.BDCloseChannel(handle), 0);
    std::string log;
    ASSERT_TRUE(s_simulator->Control({"show net"}, &log));
    // The job number 0x8001 shows that the printer undid the escape.
    EXPECT_NE(log.find("rj job 0x00008001, name type 1, 2 name bytes: 41 42 \"AB\" (snmp)"), std::string::npos) << log;
}

TEST_F(BdApiSim, SnmpRequestsWithoutAnAnswerWithTimeOuts)
{
    SKIP_LONG_RUN_UNDER_I386_EMULATION();
    // A local printer does not speak SNMP: nothing comes back within the receive time-out.
    const int local = Open(kLocal, 0x4);
    ASSERT_GT(local, 0);
    // Sending succeeds although no answer will come, since UDP reports nothing about arrival.
    EXPECT_EQ(SendBytes(m_bd, local, kD4Status), static_cast<int>(kD4Status.size()));
    auto start = Clock::now();
    DWORD size = 0;
    EXPECT_EQ(m_bd.BDReceive(local, nullptr, &size, 800), -10);
    EXPECT_GE(MsSince(start), 700);
    EXPECT_LE(MsSince(start), 800 + 1500);
    EXPECT_EQ(m_bd.BDCloseChannel(local), 0);

    // The network printer is silent for another community, under fault noreply, and when an error
    // status is asked for it answers with that.
    const int net = Open(kNetwork, 0x4);
    ASSERT_GT(net, 0);
    for (const char* setup : {"snmp community secret", "fault noreply snmp once"}) {
        SCOPED_TRACE(setup);
        // The reset takes back the setup of the pass before, so each silence has one cause.
        ASSERT_TRUE(Control({"printer net", "reset", setup}));
        EXPECT_EQ(SendBytes(m_bd, net, kD4Status), static_cast<int>(kD4Status.size()));
        EXPECT_EQ(m_bd.BDReceive(net, nullptr, &size, 600), -10);
    }
    ASSERT_TRUE(Control({"printer net", "reset", "snmp error 2 once"}));
    Bytes reply;
    EXPECT_EQ(SendBytes(m_bd, net, kD4Status), static_cast<int>(kD4Status.size()));
    ASSERT_GT(m_bd.ReceiveReply(net, 5000, reply), 20);
    // Byte 13 follows 2 bytes of outer header, 3 of version and 8 of community. From there come
    // type and length, the request id 1 and, at byte 20, the error status 2.
    EXPECT_EQ(Bytes(reply.begin() + 13, reply.begin() + 23), (Bytes{0xA2, 0x25, 0x02, 0x01, 0x01, 0x02, 0x01, 0x02, 0x02, 0x01}));
    // The value is still the null of the request: the error brings no data.
    EXPECT_EQ(Bytes(reply.end() - 3, reply.end()), (Bytes{0x01, 0x05, 0x00}));

    // A late answer is not taken for the answer to the next request.
    ASSERT_TRUE(Control({"fault slow 1500 snmp once"}));
    EXPECT_EQ(SendBytes(m_bd, net, kD4Status), static_cast<int>(kD4Status.size()));
    EXPECT_EQ(m_bd.BDReceive(net, nullptr, &size, 300), -10);
    // By now the late answer, held back for 1500 ms, waits in the socket, and the next BDSend must
    // drop it before it sends.
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(Control({"snmp error 5 once"}));
    EXPECT_EQ(SendBytes(m_bd, net, kD4Status), static_cast<int>(kD4Status.size()));
    ASSERT_GT(m_bd.ReceiveReply(net, 5000, reply), 20);
    // Byte 20 is the error status: 5 for the second request, where the late answer would have 0.
    EXPECT_EQ(reply[20], 0x05) << "the answer to the second request";

    // BDReceiveCancel from another thread cuts the wait short.
    ASSERT_TRUE(Control({"fault noreply snmp"}));
    EXPECT_EQ(SendBytes(m_bd, net, kD4Status), static_cast<int>(kD4Status.size()));
    std::thread canceller([&] {
        std::this_thread::sleep_for(300ms);
        m_bd.BDReceiveCancel(net);
    });
    // Here the wait is on the UDP socket, which watches the same cancel flag as the command
    // channel.
    start = Clock::now();
    EXPECT_EQ(m_bd.BDReceive(net, nullptr, &size, 20000), -10);
    canceller.join();
    EXPECT_LT(MsSince(start), 3000);
    EXPECT_EQ(m_bd.BDCloseChannel(net), 0);
}

// The fault hook: registry values that last as long as this object.
class FaultHookSetting {
public:
    // Each value is stored with its terminating zero, so "raise" takes 12 bytes. After a failed
    // write the next one is not tried, and Ok reports the failure to the test.
    FaultHookSetting(const wchar_t* function, const wchar_t* kind)
    {
        for (const auto& [name, value] : {std::pair{L"FaultIn", function}, std::pair{L"FaultKind", kind}})
            m_ok = m_ok && ::RegSetKeyValueW(HKEY_CURRENT_USER, kKey, name, REG_SZ, value,
                                             static_cast<DWORD>((std::wcslen(value) + 1) * sizeof(wchar_t))) ==
                               ERROR_SUCCESS;
    }
    ~FaultHookSetting()
    {
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"FaultIn");
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"FaultKind");
    }
    // The destructor of a copy would delete the values while the first object still counts on
    // them.
    FaultHookSetting(const FaultHookSetting&) = delete;
    FaultHookSetting& operator=(const FaultHookSetting&) = delete;
    bool Ok() const { return m_ok; }

private:
    // Must stay the key that FaultHook.cpp reads.
    static constexpr const wchar_t* kKey = L"Software\\NORVA\\SimBDAPI";
    bool m_ok = true;
};

// The access violation ends the program, so it happens in a program of its own.
long CallAloneInProbe(const wchar_t* function, std::string& output)
{
    // The quotes keep a program folder with spaces in one piece on the command line.
    return RunProgram(L"\"" + ProgramFolder() + L"bdapi-probe.exe\" --call " + function, 180000, &output);
}

// The monitor unloads the library when its last user goes and loads it again later. In a program
// that does not use sockets itself (bdapi-probe), Winsock would go with it.
TEST_F(BdApiSim, LoadedAgainTheLibraryStillReachesThePrinter)
{
    SKIP_LONG_RUN_UNDER_I386_EMULATION();
    std::string output;
    const long exitCode = RunProgram(L"\"" + ProgramFolder() + L"bdapi-probe.exe\" \"" + std::wstring(L"NORVA PX-S100") +
                                         L"\" --cycles 3 --reload",
                                     180000, &output);
    EXPECT_EQ(exitCode, 0) << output;
    // 30 is the length of the idle status, so each match is one full reply, and three cycles must
    // bring three.
    std::size_t replies = 0;
    for (std::size_t at = output.find("status: result 30,"); at != std::string::npos;
         at = output.find("status: result 30,", at + 1))
        ++replies;
    EXPECT_EQ(replies, 3u) << output;
}

TEST_F(BdApiSim, FaultHookRaisesAnAccessViolation)
{
    // Exists from after SetUp until before TearDown. The values belong to the user and not to the
    // process, so the library in the probe sees them.
    const FaultHookSetting hook(L"BDGetStatus", L"raise");
    ASSERT_TRUE(hook.Ok());
    std::string output;
    // The exit code comes as a signed long, in which 0xC0000005 is negative; the cast makes the
    // two comparable.
    EXPECT_EQ(static_cast<DWORD>(CallAloneInProbe(L"BDGetStatus", output)), EXCEPTION_ACCESS_VIOLATION) << output;
    EXPECT_NE(output.find("exception 0xC0000005 in BDGetStatus"), std::string::npos) << output;
}

TEST_F(BdApiSim, FaultHookReadsThroughANullPointer)
{
    if (I386Emulated()) GTEST_SKIP() << "the i386 emulator misreports hardware faults";
    // The lower-case name must still match BDReceive, as the hook ignores case, and a kind other
    // than "raise" gives the null read.
    const FaultHookSetting hook(L"bdreceive", L"read");
    ASSERT_TRUE(hook.Ok());
    std::string output;
    EXPECT_EQ(static_cast<DWORD>(CallAloneInProbe(L"BDReceive", output)), EXCEPTION_ACCESS_VIOLATION) << output;
}

TEST_F(BdApiSim, FaultHookLeavesOtherFunctionsAlone)
{
    // The hook is active for this process too, but only a call of BDSend would set it off.
    const FaultHookSetting hook(L"BDSend", L"raise");
    ASSERT_TRUE(hook.Ok());
    DWORD size = 0;
    std::string id;
    EXPECT_EQ(m_bd.DeviceId(kPrinterName, kLocal, id), static_cast<int>(std::strlen(kDeviceId)));
    // Handles are above 0, so the call must come back with the usual error for an unknown one.
    EXPECT_EQ(m_bd.BDGetStatus(0, nullptr, &size), -5);
}

} // namespace
} // namespace vigsim::test
