// The status-channel threads against the simulated printers: what they post to a real window on
// the test thread, which pumps its messages with a deadline and never blocks.
#include "PrinterKeyValues.h"
#include "ReferencePrinter.h"
#include "RegistryValues.h"
#include "SimulatedPrinters.h"

#include "base/CBaseInfo.h"
#include "base/WindowMessages.h"
#include "comm/CBdStatChannel.h"
#include "comm/CDetailBdStatus.h"
#include "comm/portable/StatusMapName.h"
#include "comm/portable/StatusPolling.h"
#include "registry/PrinterKey.h"
#include "registry/PrinterKeyLookup.h"
#include "win/Handles.h"
#include "win/MessagePump.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using vig::CBdStatChannel;
using vig::CDetailBdStatus;
using vig::WM_RESULT_BDDEVICEID;
using vig::WM_RESULT_BDSTATUS;
using vig::WM_RESULT_BDSTCHANNEL;
using vigtest::kDriver;
using vigtest::kModel;
using vigtest::kNetPort;
using vigtest::kNetPrinter;
using vigtest::kPort;
using vigtest::kPrinter;
using vigtest::PrinterKey;
using vigtest::ReadBinary;
using vigtest::ReadDword;
using vigtest::WriteDword;

// The idle reference printer's binary status reply.
const std::vector<BYTE> kIdleReply{'@', 'B', 'D', 'C', ' ', 'S', 'T', '2', 0x0D, 0x0A, 0x12, 0x00, 0x01, 0x01, 0x04,
                                   0x0F, 0x0D, 0x03, 0x01, 0x00, 0x64, 0x03, 0x01, 0x64, 0x04, 0x02, 0x64, 0x05, 0x03,
                                   0x64};

// Runs the status threads of CBdStatChannel and CDetailBdStatus against simulated printers and
// checks which results reach a window on the test thread. A typical test starts a thread with a
// window handle, pumps messages until a condition holds or a deadline passes, and then ends the
// thread. RecordingWindow stores the posts as pairs of message and result, and it sees them only
// while the test pumps. One simulator serves the whole suite, so the fixture resets it, the device
// ID kept by the process and the registry guards for each test. The StatusPolling tests call plain
// functions and need none of this.
constexpr UINT kPing = WM_APP + 1;

// The result is kept as the decoded int, not as the raw wParam, so tests can compare it with
// values such as -1.
struct Posted {
    UINT message;
    int result;
};

// A hidden message-only window that records what the threads post to it.
class RecordingWindow {
public:
    // If creation fails the handle stays null, which SetUp checks for the fixture's own window.
    // The window belongs to the thread that constructs it, so that thread has to pump its
    // messages.
    RecordingWindow()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &Procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        ::RegisterClassW(&windowClass); // a second registration fails harmlessly
        // The last argument carries this object to WM_NCCREATE, where the procedure ties it to the
        // window. That lets several windows of one class record separately.
        m_hWnd = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   ::GetModuleHandleW(nullptr), this);
    }
    ~RecordingWindow()
    {
        // Windows lets only the creating thread destroy a window, so the object has to die on the
        // test thread.
        if (m_hWnd) ::DestroyWindow(m_hWnd);
    }
    // The window keeps a pointer to this very object, and a copy would also destroy the same
    // handle a second time.
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    HWND Handle() const { return m_hWnd; }
    const std::vector<Posted>& Messages() const { return m_messages; }
    int Pings() const { return m_pings; }

    // Without a result, posts of the message count whatever they carry. After the results 1 and -1
    // for one message, Count(message) is 2 and Count(message, 1) is 1.
    int Count(UINT message, std::optional<int> result = std::nullopt) const
    {
        int count = 0;
        for (const Posted& p : m_messages)
            if (p.message == message && (!result || p.result == *result)) ++count;
        return count;
    }

    std::string Describe() const
    {
        std::string text;
        for (const Posted& p : m_messages) text += std::to_string(p.message) + ":" + std::to_string(p.result) + " ";
        return text.empty() ? "nothing posted" : text;
    }

private:
    static constexpr wchar_t kClassName[] = L"VigStatusThreadTestWindow";

    // Static because Windows calls it without an object; the object comes back from the window's
    // user data.
    static LRESULT CALLBACK Procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // This case falls through to DefWindowProcW on purpose: its nonzero answer lets creation
        // go on, whereas returning 0 here would make CreateWindowExW fail.
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        // Null for a message that arrives before the pointer is stored, hence the self checks
        // below.
        auto* self = reinterpret_cast<RecordingWindow*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        // The range takes in all result messages at once, so WM_RESULT_BDSTCHANNEL has to lie
        // between these two to be recorded.
        if (self && message >= WM_RESULT_BDDEVICEID && message <= WM_RESULT_BDSTATUS) {
            // The whole result travels in wParam.
            EXPECT_EQ(lParam, 0);
            self->m_messages.push_back({message, vig::ResultOfMessage(wParam)});
            return 0;
        }
        // Pings are counted apart from the results, so a test can show that the window is
        // responsive and still expect an empty message list.
        if (self && message == kPing) {
            ++self->m_pings;
            return 0;
        }
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }

    HWND m_hWnd = nullptr;
    std::vector<Posted> m_messages;
    int m_pings = 0;
};

// Googletest builds a new fixture for each test, so the window and its list start empty, while the
// static simulator and its start error are shared.
class StatusThreadTest : public testing::Test {
protected:
    // A failed start is kept in s_error, and SetUp then fails each test with that text.
    static void SetUpTestSuite()
    {
        // The call time-out outlasts the slow printer, so that a slow pass is still running while the
        // window is looked at.
        if (!s_printers.Start(s_error, 6000)) s_error = "simulator: " + s_error;
    }
    static void TearDownTestSuite() { s_printers.Stop(); }

    void SetUp() override
    {
        ASSERT_TRUE(s_error.empty()) << s_error;
        ASSERT_TRUE(s_printers.Reset());
        // The binding finds the communication library through the driver of this identity.
        vig::CBaseInfo::Instance().SetPrinterInformation(kPrinter, kDriver, kPort, kModel, nullptr, nullptr);
        // Without this, a device ID read in one test would decide the model check in the next.
        vig::CBdApiBase::Instance().ClearDeviceIdForTest();
        // Two printers with three values each give six guards. Each printer must be looked up with
        // its own port, and an empty path stops the test before any thread runs.
        for (const wchar_t* printer : {kPrinter, kNetPrinter}) {
            bool network = false;
            bool created = false;
            std::wstring path;
            vig::GetPrinterKey(printer, printer == kPrinter ? kPort : kNetPort, kModel, network, path, created);
            ASSERT_FALSE(path.empty());
            for (const wchar_t* name : {L"Status", L"Channel", L"ComStatus"})
                m_saved.push_back(std::make_unique<vigtest::ScopedRegValue>(path, name));
        }
        ASSERT_TRUE(m_window.Handle());
    }

    // Googletest calls this even if SetUp stopped at a failed assertion, so it has to cope with a
    // partly filled m_saved.
    void TearDown() override
    {
        m_saved.clear();
        // The posts and the simulator log are printed together, because a missing message can only
        // be explained by what the printer was asked.
        if (HasFailure()) std::printf("posted: %s\nsimulator log:\n%s\n", m_window.Describe().c_str(),
                                      s_printers.Log().c_str());
    }

    // The status window's object for a reference printer, addressed by its name.
    static std::unique_ptr<CDetailBdStatus> Detail(const wchar_t* printer = kPrinter, const wchar_t* port = kPort,
                                                   const wchar_t* model = kModel)
    {
        // The printer's name serves both as the address and as the open name from which the map
        // name is made.
        auto status = std::make_unique<CDetailBdStatus>(vig::kAddressByPrinter, printer);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_EQ(status->Initialize(printer, port, model, printer), 1);
        return status;
    }

    // The shared status map the printing side creates while a job prints.
    static vig::UniqueHandle PrintingMap(const wchar_t* printer = kPrinter)
    {
        // The name has to come from the same function the status object uses, or the thread would
        // not find the map. Nothing is written into it: its existence alone stands for a printing
        // job. It vanishes with its last handle, so a test must hold the returned handle as long
        // as printing is meant to last.
        const std::wstring name = vig::StatusMapName(printer);
        return vig::UniqueHandle(
            ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, name.c_str()));
    }

    // Start's wait and the model check plus one status fetch, with room for a slow machine.
    static constexpr DWORD kFirstPassMs = 15000;

    static vigtest::SimulatedPrinters s_printers;
    static std::string s_error;
    RecordingWindow m_window;
    // Emptied in TearDown, after the test's own channel objects are gone.
    std::vector<std::unique_ptr<vigtest::ScopedRegValue>> m_saved;
};

vigtest::SimulatedPrinters StatusThreadTest::s_printers;
std::string StatusThreadTest::s_error;

TEST(StatusPolling, CommunicationStateGivesThePassResult)
{
    // State 1 is a stored reply and 2 one already taken, which gives 0, the result for which
    // nothing is posted. The failures shift by one: 3, 4 and 5 become -2, -3 and -4, while 0
    // becomes -1. Unknown values such as 6 count as nothing new.
    const struct {
        DWORD comStatus;
        int result;
    } cases[] = {{1, 1}, {0, -1}, {3, -2}, {4, -3}, {5, -4}, {2, 0}, {6, 0}, {0xFFFFFFFF, 0}};
    for (const auto& c : cases) EXPECT_EQ(vig::ResultOfComStatus(c.comStatus), c.result) << c.comStatus;
}

TEST(StatusPolling, CountdownFollowsPrintingAndTheNetworkBit)
{
    // Printing wins over the rest and gives 1 second. Otherwise the network interval needs an open
    // channel and bit 0x8000 in the mode: 0x8004 gives 30 when open, but 5 when no channel is
    // open, since the mode then does not count.
    const struct {
        const char* why;
        bool printing, channelOpen;
        WORD mode;
        int seconds;
    } cases[] = {
        {"printing, local channel", true, true, 0x0004, 1},
        {"printing, network channel", true, true, 0x8004, 1},
        {"printing, no channel", true, false, 0, 1},
        {"local channel", false, true, 0x0004, 5},
        {"command and status channel", false, true, 0x0007, 5},
        {"network channel", false, true, 0x8004, 30},
        {"no channel open", false, false, 0x8004, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vig::SecondsToNextPass(c.printing, c.channelOpen, c.mode, 5, 30), c.seconds) << c.why;
}

TEST(StatusPolling, MapNameTurnsBackslashesIntoSlashes)
{
    // A backslash in the name of a Windows kernel object separates a namespace prefix, so a server
    // path could not be used as it stands.
    EXPECT_EQ(vig::StatusMapName(L"\\\\SRV\\P1"), L"N_VIGS_//SRV/P1");
    EXPECT_EQ(vig::StatusMapName(L"NORVA PX-S100"), L"N_VIGS_NORVA PX-S100");
    EXPECT_EQ(vig::StatusMapName(L""), L"N_VIGS_");
}

TEST_F(StatusThreadTest, IntervalsStartAtFiveAndThirtyAndZeroKeepsThem)
{
    CDetailBdStatus status(vig::kAddressByPrinter, kPrinter);
    EXPECT_EQ(status.LocalInterval(), 5);
    EXPECT_EQ(status.NetworkInterval(), 30);
    // Zero means no change, not polling without a pause.
    status.SetLocalInterval(0);
    status.SetNetworkInterval(0);
    EXPECT_EQ(status.LocalInterval(), 5);
    EXPECT_EQ(status.NetworkInterval(), 30);
    status.SetLocalInterval(10);
    status.SetNetworkInterval(60);
    EXPECT_EQ(status.LocalInterval(), 10);
    EXPECT_EQ(status.NetworkInterval(), 60);
}

TEST_F(StatusThreadTest, MapNameComesFromTheOpenName)
{
    CDetailBdStatus server(vig::kAddressByPrinter, L"\\\\SRV\\P1");
    EXPECT_EQ(server.Initialize(L"\\\\SRV\\P1", L"", kModel, L"\\\\SRV\\P1"), 1);
    EXPECT_EQ(server.MonitorMapFile(), L"N_VIGS_//SRV/P1");
    EXPECT_EQ(server.PrinterName(), L"\\\\SRV\\P1");

    // A port-addressed object is named by its port; strings not given stay as they were.
    CDetailBdStatus byPort(vig::kAddressByPort, kPort);
    // The open name is null, yet the map name is complete: the object already knows kPort from its
    // constructor and from the port argument.
    EXPECT_EQ(byPort.Initialize(nullptr, kPort, kModel, nullptr), 1);
    EXPECT_EQ(byPort.MonitorMapFile(), L"N_VIGS_USB001");
    // Only the open name is given now, so port and model must survive from the call before. The
    // printer name was never given and stays empty.
    EXPECT_EQ(byPort.Initialize(nullptr, nullptr, nullptr, kPort), 1);
    EXPECT_EQ(byPort.PortName(), kPort);
    EXPECT_EQ(byPort.ModelID(), kModel);
    EXPECT_TRUE(byPort.PrinterName().empty());
}

TEST_F(StatusThreadTest, OnePassPostsTheStatusAndKeepsTheReply)
{
    CBdStatChannel channel(vig::kAddressByPrinter, kPrinter);
    ASSERT_EQ(channel.StartStatusThread(m_window.Handle(), nullptr, 7), 1);
    EXPECT_EQ(channel.UserValue(), 7);
    // The wait accepts any status result and the next line checks for 1, so a wrong result fails
    // at once instead of running into the deadline.
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return m_window.Count(WM_RESULT_BDSTATUS) > 0; }, kFirstPassMs));
    EXPECT_EQ(m_window.Count(WM_RESULT_BDSTATUS, 1), 1);
    EXPECT_EQ(channel.LastReply(), kIdleReply);
    EXPECT_EQ(channel.LastReplySize(), kIdleReply.size());
    EXPECT_TRUE(channel.IsChannelOpen());
    EXPECT_EQ(channel.Selected().dwChannel, 0x4u);
    // The thread is ended before the channel it uses is closed. Pumping afterwards brings out
    // anything still in the queue, which would raise the count above 1.
    channel.EndStatusThread(1);
    vig::PumpMessagesFor(200);
    EXPECT_EQ(m_window.Messages().size(), 1u) << m_window.Describe();
    channel.CloseChannel();
}

TEST_F(StatusThreadTest, NoStatusChannelPostsMinusOne)
{
    // With both channels removed there is none left to select for the status, so the failure comes
    // before any request for it.
    ASSERT_TRUE(s_printers.Control({"printer local", "channel remove 0x4", "channel remove 0x10000005"}));
    // Both classes go through the same checks, held by a pointer to the base class.
    const std::function<std::unique_ptr<CBdStatChannel>()> makers[] = {
        [] { return std::make_unique<CBdStatChannel>(vig::kAddressByPrinter, kPrinter); },
        [] { return std::unique_ptr<CBdStatChannel>(Detail()); },
    };
    for (const auto& make : makers) {
        // A new window for each round starts its counts at zero. Declared before the channel, it
        // also outlives it.
        RecordingWindow window;
        const std::unique_ptr<CBdStatChannel> channel = make();
        ASSERT_EQ(channel->StartStatusThread(window.Handle(), nullptr, 0), 1);
        ASSERT_TRUE(vig::PumpMessagesUntil([&] { return !window.Messages().empty(); }, kFirstPassMs));
        // A missing channel has its own message. No status message may go with it, or the window
        // would get two results for one failure.
        EXPECT_EQ(window.Count(WM_RESULT_BDSTCHANNEL, -1), 1) << window.Describe();
        EXPECT_EQ(window.Count(WM_RESULT_BDSTATUS), 0);
        EXPECT_FALSE(channel->IsChannelOpen());
        channel->EndStatusThread(1);
    }
}

TEST_F(StatusThreadTest, StartIsRefusedWhileRunning)
{
    CBdStatChannel channel(vig::kAddressByPrinter, kPrinter);
    ASSERT_EQ(channel.StartStatusThread(m_window.Handle(), nullptr, 1), 1);
    EXPECT_TRUE(channel.IsRunning());
    // The refused start must leave the running one untouched: the user value stays 1 and does not
    // become 2.
    EXPECT_EQ(channel.StartStatusThread(m_window.Handle(), nullptr, 2), 0);
    EXPECT_EQ(channel.UserValue(), 1);
    channel.EndStatusThread(1);
    EXPECT_FALSE(channel.IsRunning());
    // Ended before its wait was over: nothing was posted.
    vig::PumpMessagesFor(700);
    EXPECT_TRUE(m_window.Messages().empty()) << m_window.Describe();

    // Stopped, it starts again; the running status window refuses a new identity.
    ASSERT_EQ(channel.StartStatusThread(m_window.Handle(), nullptr, 3), 1);
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return m_window.Count(WM_RESULT_BDSTATUS) > 0; }, kFirstPassMs));
    EXPECT_EQ(m_window.Count(WM_RESULT_BDSTATUS, 1), 1);
    channel.EndStatusThread(1);
    channel.CloseChannel();

    const std::unique_ptr<CDetailBdStatus> status = Detail();
    ASSERT_EQ(status->StartStatusThread(m_window.Handle(), nullptr, 0), 1);
    // The running thread works with these names, so the call is refused as a whole and the old
    // printer name stays.
    EXPECT_EQ(status->Initialize(L"other", L"other", L"other", L"other"), 0);
    EXPECT_EQ(status->PrinterName(), kPrinter);
    status->EndStatusThread(1);
    // Once the thread has ended the same object takes a new name, and the map name follows it.
    EXPECT_EQ(status->Initialize(nullptr, nullptr, nullptr, L"other"), 1);
    EXPECT_EQ(status->MonitorMapFile(), L"N_VIGS_other");
}

TEST_F(StatusThreadTest, MatchingModelIsPolledAtTheLocalInterval)
{
    const std::unique_ptr<CDetailBdStatus> status = Detail();
    status->SetLocalInterval(1);
    // A network interval that would never come within the test.
    status->SetNetworkInterval(120);
    ASSERT_EQ(status->StartStatusThread(m_window.Handle(), nullptr, 0), 1);
    // Three statuses must arrive within 25 seconds. At 120 seconds a pass, the network interval
    // could not bring even a second one, so this shows that the local interval is in use.
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return m_window.Count(WM_RESULT_BDSTATUS) >= 3; }, kFirstPassMs + 10000));
    // The number of good statuses equals the number of all posts, so no failure slipped in
    // between.
    EXPECT_EQ(m_window.Count(WM_RESULT_BDSTATUS, 1), static_cast<int>(m_window.Messages().size()))
        << m_window.Describe();
    status->EndStatusThread(1);
    const std::wstring key = PrinterKey();
    // Read after the thread has ended, so no further pass can change the values meanwhile.
    EXPECT_EQ(ReadBinary(key, L"Status"), kIdleReply);
    EXPECT_EQ(ReadDword(key, L"Channel"), 4u);
    status->CloseChannel();
}

TEST_F(StatusThreadTest, NetworkPrinterIsPolledAtTheNetworkInterval)
{
    const std::unique_ptr<CDetailBdStatus> status = Detail(kNetPrinter, kNetPort);
    // The intervals are swapped against the test before: a second status within the deadline can
    // only come from the network interval.
    status->SetLocalInterval(120);
    status->SetNetworkInterval(1);
    ASSERT_EQ(status->StartStatusThread(m_window.Handle(), nullptr, 0), 1);
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return m_window.Count(WM_RESULT_BDSTATUS) >= 2; }, kFirstPassMs + 10000));
    EXPECT_EQ(m_window.Count(WM_RESULT_BDSTATUS, 1), static_cast<int>(m_window.Messages().size()))
        << m_window.Describe();
    // 0x8007 contains bit 0x8000, by which SecondsToNextPass picks the network interval.
    EXPECT_EQ(status->Selected().wMode, 0x8007);
    status->EndStatusThread(1);
    EXPECT_EQ(ReadBinary(PrinterKey(kNetPrinter), L"Status"), kIdleReply);
    status->CloseChannel();
}

TEST_F(StatusThreadTest, OtherModelPostsMinusTwoOnEveryPassUntilItMatches)
{
    ASSERT_TRUE(s_printers.Control(
        {"printer local", "set deviceid \"MFG:NORVA;CMD:ESCPL2,BDC,D4;MDL:PX-X900;CLS:PRINTER;DES:NORVA PX-X900;\""}));
    const std::unique_ptr<CDetailBdStatus> status = Detail();
    // No channel is opened while the model differs, and without an open channel the local interval
    // applies, so this sets the pace of the retries.
    status->SetLocalInterval(1);
    ASSERT_EQ(status->StartStatusThread(m_window.Handle(), nullptr, 0), 1);
    // Waiting for three posts shows that the thread goes on checking after a mismatch instead of
    // giving up.
    ASSERT_TRUE(
        vig::PumpMessagesUntil([&] { return m_window.Count(WM_RESULT_BDDEVICEID) >= 3; }, kFirstPassMs + 10000));
    EXPECT_EQ(m_window.Count(WM_RESULT_BDDEVICEID, -2), static_cast<int>(m_window.Messages().size()))
        << m_window.Describe();
    EXPECT_FALSE(status->IsChannelOpen());
    status->EndStatusThread(1);

    // The process keeps the first device ID it read; a restarted thread checks the model again.
    ASSERT_TRUE(s_printers.Reset());
    // Resetting the simulator is not enough: the process would still hold the ID with PX-X900, and
    // the mismatch would go on.
    vig::CBdApiBase::Instance().ClearDeviceIdForTest();
    // The window still holds the earlier mismatches. Only posts beyond this number belong to the
    // restarted thread.
    const std::size_t before = m_window.Messages().size();
    ASSERT_EQ(status->StartStatusThread(m_window.Handle(), nullptr, 0), 1);
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return m_window.Count(WM_RESULT_BDSTATUS) >= 2; }, kFirstPassMs + 10000));
    // With 3 posts before and 5 now, both new ones must be good statuses: 5 - 3 = 2.
    EXPECT_EQ(m_window.Messages().size() - before, static_cast<std::size_t>(m_window.Count(WM_RESULT_BDSTATUS, 1)))
        << m_window.Describe();
    status->EndStatusThread(1);
    status->CloseChannel();
}

TEST_F(StatusThreadTest, DeviceIdWithoutModelPostsMinusOne)
{
    // The ID has no MDL field, so there is nothing to compare. That gives -1, while a model that
    // differs gives -2.
    ASSERT_TRUE(s_printers.Control({"printer local", "set deviceid \"MFG:NORVA;CLS:PRINTER;\""}));
    const std::unique_ptr<CDetailBdStatus> status = Detail();
    ASSERT_EQ(status->StartStatusThread(m_window.Handle(), nullptr, 0), 1);
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return !m_window.Messages().empty(); }, kFirstPassMs));
    EXPECT_EQ(m_window.Count(WM_RESULT_BDDEVICEID, -1), 1) << m_window.Describe();
    status->EndStatusThread(1);
}

TEST_F(StatusThreadTest, WhilePrintingTheStoredStateIsTakenOnce)
{
    // The map has to exist before the thread starts, so that its first pass already finds a job
    // printing.
    const vig::UniqueHandle map = PrintingMap();
    ASSERT_TRUE(map.IsValid());
    const std::wstring key = PrinterKey();
    // The reply is stored before the state, because state 1 announces that a reply is ready to be
    // taken.
    vigtest::WriteBinary(key, L"Status", kIdleReply);
    WriteDword(key, L"ComStatus", 1);
    const std::unique_ptr<CDetailBdStatus> status = Detail();
    ASSERT_EQ(status->StartStatusThread(m_window.Handle(), nullptr, 0), 1);
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return !m_window.Messages().empty(); }, kFirstPassMs));
    EXPECT_EQ(m_window.Count(WM_RESULT_BDSTATUS, 1), 1) << m_window.Describe();
    // The state is read as soon as the message is here, so the thread must have stored the 2 by
    // the time it posts.
    EXPECT_EQ(ReadDword(key, L"ComStatus"), 2u);

    // Passes every second find the state taken and post nothing ...
    vig::PumpMessagesFor(2500);
    // The 2500 ms leave room for at least two passes. Each reads state 2, gets the result 0 and
    // stays silent.
    EXPECT_EQ(m_window.Messages().size(), 1u) << m_window.Describe();
    // ... until the printing side stores a new one.
    WriteDword(key, L"ComStatus", 1);
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return m_window.Messages().size() >= 2; }, 5000));
    EXPECT_EQ(m_window.Count(WM_RESULT_BDSTATUS, 1), 2) << m_window.Describe();
    EXPECT_EQ(ReadDword(key, L"ComStatus"), 2u);
    status->EndStatusThread(1);
    status->CloseChannel();
}

TEST_F(StatusThreadTest, WhilePrintingFailedStatesBecomeModelCheckResults)
{
    // One map covers the four cases; each case changes only the stored state.
    const vig::UniqueHandle map = PrintingMap();
    ASSERT_TRUE(map.IsValid());
    const std::wstring key = PrinterKey();
    const struct {
        DWORD comStatus;
        int result;
    } cases[] = {{4, -3}, {0, -1}, {3, -2}, {5, -4}};
    for (const auto& c : cases) {
        RecordingWindow window;
        // Written before the start, so the first pass cannot see the state of the case before.
        WriteDword(key, L"ComStatus", c.comStatus);
        const std::unique_ptr<CDetailBdStatus> status = Detail();
        ASSERT_EQ(status->StartStatusThread(window.Handle(), nullptr, 0), 1);
        // Failed states arrive as WM_RESULT_BDDEVICEID, unlike a stored reply, which comes as
        // WM_RESULT_BDSTATUS.
        ASSERT_TRUE(vig::PumpMessagesUntil([&] { return !window.Messages().empty(); }, kFirstPassMs)) << c.comStatus;
        // Passes come every second while printing; each one posts the same.
        EXPECT_EQ(window.Count(WM_RESULT_BDDEVICEID, c.result), static_cast<int>(window.Messages().size()))
            << c.comStatus << ": " << window.Describe();
        // Ended before the next round writes its state, or this thread would read that one too.
        status->EndStatusThread(1);
        // The state is only taken when it is a stored reply.
        EXPECT_EQ(ReadDword(key, L"ComStatus"), c.comStatus);
    }
}

TEST_F(StatusThreadTest, EndDuringASlowAnswerWithTimeOuts)
{
    const std::function<std::unique_ptr<CBdStatChannel>()> makers[] = {
        [] { return std::make_unique<CBdStatChannel>(vig::kAddressByPrinter, kPrinter); },
        [] { return std::unique_ptr<CBdStatChannel>(Detail()); },
    };
    for (const auto& make : makers) {
        ASSERT_TRUE(s_printers.Reset());
        // Taken after the reset and used as the start of the search, so the log entry of the first
        // round cannot satisfy the wait in the second.
        const std::size_t logged = s_printers.Log().size();
        // The delay of 4000 ms stays below the call time-out of 6000, so the answer is late but
        // the call does not give up on it.
        ASSERT_TRUE(s_printers.Control({"printer local", "fault slow 4000 status"}));
        RecordingWindow window;
        const std::unique_ptr<CBdStatChannel> channel = make();
        ASSERT_EQ(channel->StartStatusThread(window.Handle(), nullptr, 0), 1);
        // The thread now waits for the printer's answer.
        ASSERT_TRUE(vig::PumpMessagesUntil(
            [&] { return s_printers.Log().find("fault slow", logged) != std::string::npos; }, kFirstPassMs));
        // The window goes on handling what is posted to it meanwhile.
        for (int i = 0; i < 3; ++i) ::PostMessageW(window.Handle(), kPing, 0, 0);
        // One second is well below the delay, so the three pings can only arrive in time if the
        // waiting thread does not hold up the window.
        ASSERT_TRUE(vig::PumpMessagesUntil([&] { return window.Pings() == 3; }, 1000));
        EXPECT_TRUE(window.Messages().empty()) << window.Describe();

        // Called while the answer is still due. The thread must count as stopped when the call
        // returns, and the late answer has to be dropped.
        channel->EndStatusThread(1);
        EXPECT_FALSE(channel->IsRunning());
        // The answer that came after the end is not posted.
        vig::PumpMessagesFor(200);
        EXPECT_TRUE(window.Messages().empty()) << window.Describe();
        channel->CloseChannel();
    }
}

} // namespace
