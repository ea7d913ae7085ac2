// The command channel against the simulated printers: the worker opens the channel, sends the
// queued commands, keeps the replies and tells the owner; the commands sent at once; the
// print-server check of the network channel.
#include "BdApiTestSupport.h"
#include "CommandChannelSupport.h"

#include "comm/CBdApiEx2.h"
#include "comm/portable/CommandForm.h"
#include "comm/portable/RemoteCommands.h"
#include "comm/portable/RjCommand.h"
#include "comm/portable/SnmpRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace bdapitest;
using namespace cmdtest;
using vig::CBdApiEx2;
using vig::CommandItem;
using vig::CountedBytes;
using vig::kAddressByPrinter;

// A channel other than the command channel. The simulated printer offers it only after a "channel
// add", and it serves to show that a command can be refused on a channel that is open.
constexpr DWORD kOtherCommandChannel = 0x10010003;
// Generous: the worker waits 500 ms before its first pass and an interval after each.
constexpr DWORD kNoticeTimeoutMs = 15000;

// The whole reply, 30 bytes, expected from the local printer for the status request. Its size is
// also the expected return value, item result and notice lParam, so all of these follow when the
// bytes change.
const std::vector<BYTE> kReadyReply = {0x40, 0x42, 0x44, 0x43, 0x20, 0x53, 0x54, 0x32, 0x0D, 0x0A,
                                       0x12, 0x00, 0x01, 0x01, 0x04, 0x0F, 0x0D, 0x03, 0x01, 0x00,
                                       0x64, 0x03, 0x01, 0x64, 0x04, 0x02, 0x64, 0x05, 0x03, 0x64};

std::vector<BYTE> Bytes(const CountedBytes& bytes) { return {bytes.Bytes().begin(), bytes.Bytes().end()}; }

// The simulator's log is read as one text that runs on from test to test, so the fixture notes its
// length at the start and the tests count only what was added since. The printers are stopped
// once, after the last test of the suite.
class CommandChannelTest : public BdApiTest {
protected:
    static void TearDownTestSuite() { StopPrinters(); }

    void SetUp() override
    {
        BdApiTest::SetUp();
        // Taken after the base's SetUp, so lines logged by that step do not count as the test's
        // own.
        m_logStart = SimLog().size();
    }

    void TearDown() override
    {
        // Printed ahead of the base's TearDown, so the log shows the failed test without the
        // clean-up that follows.
        if (HasFailure()) std::printf("simulator log:\n%s\n", SimLog().c_str());
        BdApiTest::TearDown();
    }

    // The simulator's log from the start of the test on.
    std::string LogSinceStart() const
    {
        const std::string log = SimLog();
        // A log that has not grown past the mark gives an empty string; substr would throw if the
        // mark lay beyond the end.
        return m_logStart < log.size() ? log.substr(m_logStart) : std::string();
    }

    // Closes the way owners do: cancel a pending receive, then close.
    static void Close(CBdApiEx2& channel)
    {
        // The handle is negative while no channel is open, and then there is no receive to cancel.
        if (channel.OpenChannelHandle() >= 0) channel.BDReceiveCancel(channel.OpenChannelHandle());
        channel.CloseChannel();
    }

private:
    std::size_t m_logStart = 0;
};

// Follows one status request all the way: the candidate list yields the channel, the worker sends
// the queued command, the window gets the notice and the reply queue holds the bytes. Both forms
// of start must give 0 while a worker is running.
TEST_F(CommandChannelTest, WorkerOpensACandidateAndPostsTheStatusReply)
{
    NoticeWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    {
        CBdApiEx2 channel(kAddressByPrinter, kLocalPrinter);
        // The first candidate is not offered; the trailing two bytes are no whole entry.
        const DWORD candidates[] = {0x7, vig::kCommandChannel, 0};
        // The size is in bytes: 12 - 2 = 10 covers two whole DWORDs, 0x7 and the command channel,
        // and half of the closing 0, which must not be read as a third entry.
        ASSERT_EQ(channel.StartBlockingThread(window.Handle(), candidates, sizeof candidates - 2), 1);
        EXPECT_TRUE(channel.IsRunning());
        // The form with candidates runs at 1000 ms, the form with a callback parameter at 500 ms;
        // the callback test checks the other value.
        EXPECT_EQ(channel.LoopIntervalMs(), 1000u);
        EXPECT_EQ(channel.StartBlockingThread(window.Handle(), candidates, sizeof candidates), 0) << "while running";
        EXPECT_EQ(channel.StartBlockingThread(nullptr, &CallbackRecord::Callback, nullptr), 0) << "while running";

        const vig::CommandBytes st = vig::StatusRequestCommand();
        ASSERT_EQ(channel.QueueCommand(st.data(), st.size()), 1);
        ASSERT_TRUE(window.WaitForNotices(1, kNoticeTimeoutMs));

        EXPECT_EQ(channel.OpenChannelNumber(), vig::kCommandChannel);
        ASSERT_GT(channel.OpenChannelHandle(), 0);
        const Notice& notice = window.Notices().front();
        EXPECT_EQ(notice.wParam, static_cast<WPARAM>(channel.OpenChannelHandle()));
        EXPECT_EQ(static_cast<int>(notice.lParam), static_cast<int>(kReadyReply.size()));

        CommandItem item;
        ASSERT_EQ(channel.CopyFrontReply(item), 1);
        EXPECT_EQ(Bytes(item.command), st);
        EXPECT_EQ(Bytes(item.reply), kReadyReply);
        EXPECT_EQ(item.reply.Data()[item.reply.Count()], 0) << "zero byte after the count";
        EXPECT_EQ(item.result, static_cast<int>(kReadyReply.size()));
        // Copying leaves the reply at the front of the queue. It has to be dropped before the next
        // one can be read, and here none is left, so the second copy gives 0.
        channel.DropFrontReply();
        EXPECT_EQ(channel.CopyFrontReply(item), 0);
        // Polled, because the notice may arrive before the worker has taken the finished command
        // off its queue.
        EXPECT_TRUE(WaitUntil([&] { return channel.PendingCommands() == 0; }, 5000));
        EXPECT_EQ(CountIn(LogSinceStart(), "command on 0x10000005: st"), 1u);

        // The worker is ended before the channel is closed, so no pass can still be using the
        // handle when it goes away.
        channel.EndBlockingThread(1);
        EXPECT_FALSE(channel.IsRunning());
        Close(channel);
    }
}

// Starts with no candidate list, so the worker has to use the channel that the owner opened
// before. The callback must get back the very pointer passed at the start as its user value.
TEST_F(CommandChannelTest, CallbackFormUsesTheChannelOpenAlready)
{
    CallbackRecord record;
    CBdApiEx2 channel(kAddressByPrinter, kLocalPrinter, vig::kCommandChannel);
    ASSERT_GT(channel.OpenChannel(), 0);
    ASSERT_EQ(channel.StartBlockingThread(nullptr, &CallbackRecord::Callback, &record), 1);
    EXPECT_EQ(channel.LoopIntervalMs(), 500u);
    const vig::CommandBytes st = vig::StatusRequestCommand();
    ASSERT_EQ(channel.QueueCommand(st.data(), st.size()), 1);
    // The callback needs no message loop on this thread, so a plain polling wait will do where the
    // window tests have to pump.
    ASSERT_TRUE(WaitUntil([&] { return record.Count() >= 1; }, kNoticeTimeoutMs));
    channel.EndBlockingThread(1);
    {
        std::lock_guard hold(record.lock);
        EXPECT_EQ(record.users.front(), &record);
        EXPECT_EQ(record.notices.front().message, vig::WM_BDSENDREV);
        EXPECT_EQ(record.notices.front().wParam, static_cast<WPARAM>(channel.OpenChannelHandle()));
        EXPECT_EQ(static_cast<int>(record.notices.front().lParam), static_cast<int>(kReadyReply.size()));
    }
    Close(channel);
}

// Gives the worker both targets at once and expects the notice at the window alone.
TEST_F(CommandChannelTest, WindowTakesPrecedenceOverTheCallback)
{
    NoticeWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    CallbackRecord record;
    CBdApiEx2 channel(kAddressByPrinter, kLocalPrinter, vig::kCommandChannel);
    ASSERT_GT(channel.OpenChannel(), 0);
    ASSERT_EQ(channel.StartBlockingThread(window.Handle(), &CallbackRecord::Callback, &record), 1);
    const vig::CommandBytes st = vig::StatusRequestCommand();
    ASSERT_EQ(channel.QueueCommand(st.data(), st.size()), 1);
    ASSERT_TRUE(window.WaitForNotices(1, kNoticeTimeoutMs));
    channel.EndBlockingThread(1);
    // Read after the worker has ended, so a callback made late, behind the window's notice, would
    // still be counted.
    EXPECT_EQ(record.Count(), 0u);
    Close(channel);
}

// With neither a list nor an open channel the worker keeps running but has nowhere to send. The
// command stays queued and no callback is made, until the end of the worker discards it.
TEST_F(CommandChannelTest, WithoutCandidatesOrOpenChannelNothingIsSent)
{
    TraceCapture trace;
    CallbackRecord record;
    CBdApiEx2 channel(kAddressByPrinter, kLocalPrinter);
    ASSERT_EQ(channel.StartBlockingThread(nullptr, &CallbackRecord::Callback, &record), 1);
    const vig::CommandBytes st = vig::StatusRequestCommand();
    ASSERT_EQ(channel.QueueCommand(st.data(), st.size()), 1);
    // Two lines show that the worker came round again after finding no channel, instead of
    // stopping at the first failure.
    EXPECT_TRUE(WaitUntil([&] { return trace.Count(L"Channel selected table NULL\n") >= 2; }, kNoticeTimeoutMs));
    EXPECT_EQ(channel.PendingCommands(), 1u);
    channel.EndBlockingThread(1);
    EXPECT_EQ(channel.PendingCommands(), 0u) << "ending empties the queues";
    EXPECT_EQ(record.Count(), 0u);
    // Written while the owner waits for the worker, so no line of the owner's can cross it.
    EXPECT_EQ(trace.Count(L"Exit CBdCmdChnl::BdBlockingThreadMain\n"), 1);
}

// A channel that cannot be opened is no failed send: the command waits in the queue, and the
// worker tries the candidates again on later passes until the printer is back.
TEST_F(CommandChannelTest, CommandQueuedWhilePoweredOffIsSentAfterPowerOn)
{
    NoticeWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    ASSERT_TRUE(Sim({"printer local", "power off"}));
    CBdApiEx2 channel(kAddressByPrinter, kLocalPrinter);
    const DWORD candidates[] = {vig::kCommandChannel};
    ASSERT_EQ(channel.StartBlockingThread(window.Handle(), candidates, sizeof candidates), 1);
    const vig::CommandBytes st = vig::StatusRequestCommand();
    ASSERT_EQ(channel.QueueCommand(st.data(), st.size()), 1);
    // A few passes that cannot open the channel.
    window.PumpFor(3000);
    // With 500 ms before the first pass and 1000 ms after each, 3000 ms has room for up to three
    // passes. None of them may report the command, remove it or leave a handle behind.
    EXPECT_TRUE(window.Notices().empty());
    EXPECT_EQ(channel.PendingCommands(), 1u);
    EXPECT_LT(channel.OpenChannelHandle(), 0);

    ASSERT_TRUE(Sim({"printer local", "power on"}));
    ASSERT_TRUE(window.WaitForNotices(1, kNoticeTimeoutMs));
    EXPECT_EQ(static_cast<int>(window.Notices().front().lParam), static_cast<int>(kReadyReply.size()));
    CommandItem item;
    ASSERT_EQ(channel.CopyFrontReply(item), 1);
    EXPECT_EQ(Bytes(item.reply), kReadyReply);
    channel.EndBlockingThread(1);
    Close(channel);
}

// Unlike a channel that will not open, a send that fails uses the command up. The error code goes
// into both the notice and the reply item, the item has no reply bytes, and the command leaves the
// queue without another try.
TEST_F(CommandChannelTest, FailedSendIsReportedAndRemoved)
{
    NoticeWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    CBdApiEx2 channel(kAddressByPrinter, kLocalPrinter, vig::kCommandChannel);
    ASSERT_GT(channel.OpenChannel(), 0);
    // Set after the channel is open, so the fault meets the worker's send and not the opening.
    ASSERT_TRUE(Sim({"printer local", "fault busy send"}));
    ASSERT_EQ(channel.StartBlockingThread(window.Handle(), nullptr, nullptr), 1);
    const vig::CommandBytes st = vig::StatusRequestCommand();
    ASSERT_EQ(channel.QueueCommand(st.data(), st.size()), 1);
    ASSERT_TRUE(window.WaitForNotices(1, kNoticeTimeoutMs));
    EXPECT_EQ(static_cast<int>(window.Notices().front().lParam), vig::kBdReportedApart);
    EXPECT_TRUE(WaitUntil([&] { return channel.PendingCommands() == 0; }, 5000));
    CommandItem item;
    ASSERT_EQ(channel.CopyFrontReply(item), 1);
    EXPECT_EQ(item.result, vig::kBdReportedApart);
    EXPECT_EQ(item.reply.Count(), 0u);
    EXPECT_TRUE(channel.IsRunning()) << "the worker goes on";
    channel.EndBlockingThread(1);
    Close(channel);
}

// Queues three different commands and compares where they appear in the printer's log, which shows
// that the queue is first in, first out. The faulted receive makes each end with result 0, that
// is, sent without a reply.
TEST_F(CommandChannelTest, QueuedRemoteCommandsReachThePrinterInOrder)
{
    TraceCapture trace;
    NoticeWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    // The printer does not answer these yet; without this each would wait out the receive time-out.
    ASSERT_TRUE(Sim({"printer local", "fault empty receive"}));
    CBdApiEx2 channel(kAddressByPrinter, kLocalPrinter, vig::kCommandChannel);
    ASSERT_GT(channel.OpenChannel(), 0);
    const BYTE jobName[] = {'h', 'o', 's', 't'};
    // The trace log drops a line that two threads write at once: its lines are read while no
    // worker runs (the start then empties the queue again).
    ASSERT_EQ(channel.ResetPrinterRJ(0x8001, 1, jobName, sizeof jobName), 1);
    EXPECT_EQ(trace.Count(L"JobName table size = 4\n"), 1);
    EXPECT_EQ(trace.Count(L"JobNameType = 1\n"), 1);
    // The name takes 4 of the 14 bytes, which leaves 10 for the rest of the command.
    EXPECT_EQ(trace.Count(L"rj command length = 14\n"), 1);
    ASSERT_EQ(channel.StartBlockingThread(window.Handle(), nullptr, nullptr), 1);
    EXPECT_EQ(channel.PendingCommands(), 0u);
    ASSERT_EQ(channel.ResetPrinterRJ(0x8001, 1, jobName, sizeof jobName), 1);
    ASSERT_EQ(channel.QueueSlotQuery(3), 1);
    ASSERT_EQ(channel.QueueChipReplacement(), 1);
    // Slot numbers 0 and 7 lie outside the accepted range. They are refused at the call and queue
    // nothing, so the test still expects three notices and three sends.
    EXPECT_EQ(channel.QueueSlotQuery(0), 0);
    EXPECT_EQ(channel.QueueSlotQuery(7), 0);
    ASSERT_TRUE(window.WaitForNotices(3, kNoticeTimeoutMs));
    channel.EndBlockingThread(1);

    for (const Notice& notice : window.Notices()) EXPECT_EQ(notice.lParam, 0) << "no reply";
    const std::string log = LogSinceStart();
    const std::size_t rj = log.find("command on 0x10000005: rj job 0x00008001, name type 1, 4 name bytes");
    const std::size_t ii = log.find("command on 0x10000005: ii slot 3");
    const std::size_t ex = log.find("command on 0x10000005: ex");
    ASSERT_NE(rj, std::string::npos);
    ASSERT_NE(ii, std::string::npos);
    ASSERT_NE(ex, std::string::npos);
    // The three positions come from one copy of the log taken after the worker ended, so a smaller
    // position means an earlier arrival.
    EXPECT_LT(rj, ii);
    EXPECT_LT(ii, ex);
    EXPECT_EQ(trace.Count(L"send request is found !!\n"), 3);
    Close(channel);
}

// Naming a channel in the constructor does not open it. The calls that send or receive report the
// missing channel, while CheckPrintServer gives its wrong-channel code, since this is the command
// channel and not the network one. Nothing may reach the printer.
TEST_F(CommandChannelTest, ImmediateSendsNeedAnOpenChannel)
{
    CBdApiEx2 channel(kAddressByPrinter, kLocalPrinter, vig::kCommandChannel);
    const vig::CommandBytes st = vig::StatusRequestCommand();
    CountedBytes reply;
    EXPECT_EQ(channel.CommonBDSend(st.data(), static_cast<DWORD>(st.size()), reply), vig::kCmdNoChannel);
    EXPECT_EQ(channel.GetChipReplacementReset(reply), vig::kCmdNoChannel);
    EXPECT_EQ(channel.GetPrinterReply(reply), vig::kCmdNoChannel);
    EXPECT_EQ(channel.CheckPrintServer(), vig::kCmdNotOnThisChannel);
    EXPECT_EQ(CountIn(LogSinceStart(), "command on"), 0u);
}

// Sends without a worker: the call itself waits for the answer and returns its byte count, the
// same number that a notice would carry in lParam.
TEST_F(CommandChannelTest, CommonBDSendGivesTheReplyAtOnce)
{
    CBdApiEx2 channel(kAddressByPrinter, kLocalPrinter, vig::kCommandChannel);
    ASSERT_GT(channel.OpenChannel(), 0);
    const vig::CommandBytes st = vig::StatusRequestCommand();
    CountedBytes reply;
    EXPECT_EQ(channel.CommonBDSend(st.data(), static_cast<DWORD>(st.size()), reply),
              static_cast<int>(kReadyReply.size()));
    EXPECT_EQ(Bytes(reply), kReadyReply);
    // A failed send is returned as it is, without a receive.
    ASSERT_TRUE(Sim({"printer local", "fault busy send once"}));
    EXPECT_EQ(channel.CommonBDSend(st.data(), static_cast<DWORD>(st.size()), reply), vig::kBdReportedApart);
    // The buffer still held the 30 bytes of the first call, so a count of 0 shows that a failed
    // send empties it.
    EXPECT_EQ(reply.Count(), 0u);
    Close(channel);
}

// Runs the same call on two open channels. The refusal on the first depends on the channel number,
// not on whether a channel is open, and it comes before any byte is sent. On the command channel
// the result 0 means sent, with an empty receive.
TEST_F(CommandChannelTest, ChipReplacementIsSentAtOnceOnTheCommandChannelOnly)
{
    ASSERT_TRUE(Sim({"printer local", "channel add 0x10010003 7", "fault empty receive"}));
    {
        CBdApiEx2 other(kAddressByPrinter, kLocalPrinter, kOtherCommandChannel);
        ASSERT_GT(other.OpenChannel(), 0);
        CountedBytes reply;
        EXPECT_EQ(other.GetChipReplacementReset(reply), vig::kCmdNotOnThisChannel);
        EXPECT_EQ(other.CheckPrintServer(), vig::kCmdNotOnThisChannel);
        EXPECT_EQ(CountIn(LogSinceStart(), "command on 0x10010003"), 0u) << "nothing sent";
        Close(other);
    }
    CBdApiEx2 command(kAddressByPrinter, kLocalPrinter, vig::kCommandChannel);
    ASSERT_GT(command.OpenChannel(), 0);
    CountedBytes reply;
    EXPECT_EQ(command.GetChipReplacementReset(reply), 0) << "sent; the printer does not answer yet";
    EXPECT_EQ(CountIn(LogSinceStart(), "command on 0x10000005: ex"), 1u);
    EXPECT_EQ(command.CheckPrintServer(), vig::kCmdNotOnThisChannel);
    Close(command);
}

// The network printer with the command bits on channel 0x4 and the given device ID.
std::vector<std::string> NetworkCommandChannel(const std::string& deviceId)
{
    // The device ID is put in quotes because it may contain a space, as in "MDL:PX-S100 D4".
    return {"printer net", "set deviceid \"" + deviceId + "\"", "channel mode 0x4 0x8007", "fault empty receive"};
}

// Only a D4 inside the CMD: field counts. The third case has one in the model name, behind the
// command list, and must come out just like the cases without any.
TEST_F(CommandChannelTest, WithoutD4InTheCommandListTheTypeStaysUnknown)
{
    struct Case {
        const char* why;
        const char* deviceId;
    };
    const Case cases[] = {
        {"no CMD:", "MFG:NORVA;MDL:PX-S100;CLS:PRINTER;"},
        {"CMD: without D4", "MFG:NORVA;CMD:ESCPL2,BDC;MDL:PX-S100;"},
        {"D4 only after the command list", "MFG:NORVA;CMD:ESCPL2,BDC;MDL:PX-S100 D4;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(Sim(NetworkCommandChannel(c.deviceId)));
        // The library object is shared by the whole process and may still hold the device ID of
        // the case before; without this the new ID would not be the one judged.
        vig::CBdApiBase::Instance().ClearDeviceIdForTest();
        CBdApiEx2 channel(kAddressByPrinter, kNetworkPrinter, vig::kNetworkChannel);
        ASSERT_GT(channel.OpenChannel(), 0);
        // The network channel is open here and the code is still the wrong-channel one, so callers
        // cannot take it to mean only that another channel is in use.
        EXPECT_EQ(channel.CheckPrintServer(), vig::kCmdNotOnThisChannel);
        EXPECT_EQ(channel.PrintServerType(), vig::kPrintServerUnknown);
        Close(channel);
    }
    // Counted over all three cases: the check gives up on the device ID alone and sends no packet.
    EXPECT_EQ(CountIn(LogSinceStart(), "SNMP packet"), 0u);
}

// The network printer with the given device ID; it answers SNMP on UDP beside its TCP port.
std::vector<std::string> NetworkPrinterWith(const std::string& deviceId)
{
    return {"printer net", "set deviceid \"" + deviceId + "\""};
}

// Built from the byte range and not from a C string, so a zero byte inside a reply does not cut it
// short.
std::string Text(const CountedBytes& bytes) { return std::string(bytes.Bytes().begin(), bytes.Bytes().end()); }

// The worker makes the print-server check itself when it opens the network channel; the test never
// calls it. The type found then decides how a later "rj" is sent: plain while it is unknown,
// wrapped in an SNMP GetRequest for D4.
TEST_F(CommandChannelTest, WorkerChecksThePrintServerWhenItOpensTheNetworkChannel)
{
    struct Case {
        const char* deviceId;
        int type;
        const char* check; // what the check made the printer log, or null
        const char* rj;    // how "rj" reached the printer after the check
        int rjResult;      // the notice's result for "rj"
    };
    const Case cases[] = {
        // Without "D4" the type stays unknown and "rj" goes plain: the printer's SNMP agent takes it
        // for no GetRequest and stays silent.
        {"MFG:NORVA;CMD:ESCPL2,BDC;MDL:PX-S100;", vig::kPrintServerUnknown, nullptr, "that are no GetRequest", 0},
        {"MFG:NORVA;CMD:ESCPL2,BDC,D4;MDL:PX-S100;", vig::kPrintServerD4, "snmp D4 GetRequest: st",
         "snmp D4 GetRequest: rj job 0x00008001", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceId);
        ASSERT_TRUE(Sim(NetworkPrinterWith(c.deviceId)));
        vig::CBdApiBase::Instance().ClearDeviceIdForTest();
        // Each case counts from its own mark, because the fixture's mark would also take in the
        // lines of the case before.
        const std::size_t logged = SimLog().size();
        NoticeWindow window;
        ASSERT_NE(window.Handle(), nullptr);
        CBdApiEx2 channel(kAddressByPrinter, kNetworkPrinter);
        const DWORD candidates[] = {vig::kCommandChannel, vig::kNetworkChannel, 0};
        ASSERT_EQ(channel.StartBlockingThread(window.Handle(), candidates, sizeof candidates), 1);
        // The type alone may already match before anything is open, as the unknown type can, so an
        // open handle is required too.
        ASSERT_TRUE(WaitUntil([&] { return channel.PrintServerType() == c.type && channel.OpenChannelHandle() > 0; },
                              kNoticeTimeoutMs));
        EXPECT_EQ(channel.OpenChannelNumber(), vig::kNetworkChannel);
        if (c.check) {
            EXPECT_TRUE(WaitUntil([&] { return CountIn(SimLog(), c.check, logged) == 1; }, 5000));
        }
        const BYTE jobName[] = {'h'};
        ASSERT_EQ(channel.ResetPrinterRJ(0x8001, 1, jobName, sizeof jobName), 1);
        ASSERT_TRUE(window.WaitForNotices(1, kNoticeTimeoutMs));
        // For D4 the 6 is the length of "rj:OK;". In the plain case the printer stays silent and
        // the result is 0.
        EXPECT_EQ(static_cast<int>(window.Notices().front().lParam), c.rjResult);
        channel.EndBlockingThread(1);
        EXPECT_EQ(channel.PrintServerType(), c.type);
        EXPECT_EQ(CountIn(SimLog(), c.rj, logged), 1u);
        Close(channel);
    }
}

// Checks the D4 path in three ways on one channel: a packet wrapped by the caller, a call that
// wraps its own command, and commands queued for the worker. In each of them the reply arrives
// already taken out of the SNMP answer.
TEST_F(CommandChannelTest, SnmpRoundTripsWithAD4PrintServer)
{
    ASSERT_TRUE(Sim(NetworkPrinterWith("MFG:NORVA;CMD:ESCPL2,BDC,D4;MDL:PX-S100;")));
    vig::CBdApiBase::Instance().ClearDeviceIdForTest();
    CBdApiEx2 channel(kAddressByPrinter, kNetworkPrinter, vig::kNetworkChannel);
    ASSERT_GT(channel.OpenChannel(), 0);
    EXPECT_EQ(channel.CheckPrintServer(), vig::kPrintServerD4);
    EXPECT_EQ(CountIn(LogSinceStart(), "snmp D4 GetRequest: st -> GetResponse"), 1u);

    // "st" wrapped and sent at once: the status reply comes out of the GetResponse.
    const vig::CommandBytes st = vig::StatusRequestCommand();
    // CommonBDSend is given the finished packet, so the caller wraps the command first, with the
    // channel's own SNMP settings.
    const vig::CommandBytes packet = vig::MakeSnmpPacket(st, channel.GetSnmpSettings());
    CountedBytes reply;
    const int count = channel.CommonBDSend(packet.data(), static_cast<DWORD>(packet.size()), reply);
    ASSERT_GT(count, 0);
    EXPECT_EQ(static_cast<std::size_t>(count), reply.Count());
    // rfind with position 0 matches only at the start, so this is a prefix test; the rest of the
    // status is left open.
    EXPECT_EQ(Text(reply).rfind("@BDC ST", 0), 0u) << Text(reply);

    // Works on the network channel because the check above found D4; with a print server of type 0
    // the same call is refused. The 6 is the length of "ex:OK;".
    EXPECT_EQ(channel.GetChipReplacementReset(reply), 6);
    EXPECT_EQ(Text(reply), "ex:OK;");

    // Queued commands go out in the D4 form and their answers land in the reply queue.
    NoticeWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    ASSERT_EQ(channel.StartBlockingThread(window.Handle(), nullptr, nullptr), 1);
    // The second byte lies above the ASCII range and must travel as one byte: the printer's log is
    // expected to name 2 name bytes.
    const BYTE jobName[] = {'h', 0x90};
    ASSERT_EQ(channel.ResetPrinterRJ(0x8001, 1, jobName, sizeof jobName), 1);
    ASSERT_EQ(channel.QueueSlotQuery(1), 1);
    ASSERT_TRUE(window.WaitForNotices(2, kNoticeTimeoutMs));
    // Replies are read while the worker runs: ending it empties the queues.
    CommandItem item;
    ASSERT_EQ(channel.CopyFrontReply(item), 1);
    EXPECT_EQ(Text(item.reply), "rj:OK;");
    // Without the drop the next copy would give the "rj" answer again instead of the slot's.
    channel.DropFrontReply();
    ASSERT_EQ(channel.CopyFrontReply(item), 1);
    EXPECT_EQ(Text(item.reply).rfind("@BDC PS\r\nII:01;", 0), 0u) << Text(item.reply);
    channel.EndBlockingThread(1);
    EXPECT_EQ(CountIn(LogSinceStart(), "snmp D4 GetRequest: rj job 0x00008001, name type 1, 2 name bytes"), 1u);

    // An error status gives no reply and is kept.
    ASSERT_TRUE(Sim({"printer net", "snmp error 2 once"}));
    // The send itself succeeds, so the result is 0, as for a missing reply. What the printer
    // objected to can be read only from LastSnmpErrorStatus.
    EXPECT_EQ(channel.CommonBDSend(packet.data(), static_cast<DWORD>(packet.size()), reply), 0);
    EXPECT_EQ(channel.LastSnmpErrorStatus(), 2);
    Close(channel);
}

// Needs a D4 device ID for the check to send its "st" at all, and an error answer for it to settle
// on a print server without D4. The queued "rj" must then take the older form.
TEST_F(CommandChannelTest, PrintServerWithoutTheD4AnswerGetsTheOlderRjForm)
{
    // The check's "st" meets an error status: the print server is taken for one without "D4".
    ASSERT_TRUE(Sim(NetworkPrinterWith("MFG:NORVA;CMD:ESCPL2,BDC,D4;MDL:PX-S100;")));
    // The error is given once, so the check's request uses it up and the later "rj" gets a normal
    // answer.
    ASSERT_TRUE(Sim({"printer net", "snmp error 5 once"}));
    vig::CBdApiBase::Instance().ClearDeviceIdForTest();
    CBdApiEx2 channel(kAddressByPrinter, kNetworkPrinter, vig::kNetworkChannel);
    ASSERT_GT(channel.OpenChannel(), 0);
    EXPECT_EQ(channel.CheckPrintServer(), vig::kPrintServerWithoutD4);
    EXPECT_EQ(channel.LastSnmpErrorStatus(), 5);
    CountedBytes reply;
    EXPECT_EQ(channel.GetChipReplacementReset(reply), vig::kCmdNotOnThisChannel) << "type 0";

    // A printer of the older command set takes "rj" in the older form, its job id escaped.
    ASSERT_TRUE(Sim(NetworkPrinterWith("MFG:NORVA;CMD:ESCPL2,BDC;MDL:PX-S100;")));
    NoticeWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    // The channel is open already, so the worker has none to open and the type found by the check
    // stays in force, although the simulated printer now has another device ID.
    ASSERT_EQ(channel.StartBlockingThread(window.Handle(), nullptr, nullptr), 1);
    const BYTE jobName[] = {'h'};
    ASSERT_EQ(channel.ResetPrinterRJ(0x8001, 1, jobName, sizeof jobName), 1);
    ASSERT_TRUE(window.WaitForNotices(1, kNoticeTimeoutMs));
    // The length of "rj:OK;", so the older form is answered just as the D4 form is.
    EXPECT_EQ(static_cast<int>(window.Notices().front().lParam), 6);
    CommandItem item;
    ASSERT_EQ(channel.CopyFrontReply(item), 1);
    EXPECT_EQ(Text(item.reply), "rj:OK;");
    channel.EndBlockingThread(1);
    EXPECT_EQ(CountIn(LogSinceStart(), "snmp older GetRequest: rj job 0x00008001"), 1u);
    Close(channel);
}

// Ends the worker in the middle of its first command with two more waiting. The call must return
// with the worker gone and both queues empty, whatever the slow printer is still doing.
TEST_F(CommandChannelTest, EndingWhileThePrinterIsSlowEmptiesTheQueuesWithTimeOuts)
{
    NoticeWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    CBdApiEx2 channel(kAddressByPrinter, kLocalPrinter, vig::kCommandChannel);
    ASSERT_GT(channel.OpenChannel(), 0);
    ASSERT_TRUE(Sim({"printer local", "fault slow 1000 send receive"}));
    ASSERT_EQ(channel.StartBlockingThread(window.Handle(), nullptr, nullptr), 1);
    const vig::CommandBytes st = vig::StatusRequestCommand();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(channel.QueueCommand(st.data(), st.size()), 1);
    // The worker is inside its first send.
    ASSERT_TRUE(WaitUntil([&] { return CountIn(LogSinceStart(), "command on 0x10000005: st") >= 1; }, 10000));
    channel.EndBlockingThread(1);
    EXPECT_FALSE(channel.IsRunning());
    EXPECT_EQ(channel.PendingCommands(), 0u);
    CommandItem item;
    EXPECT_EQ(channel.CopyFrontReply(item), 0);
    // A notice posted before the end still sits in this thread's message queue, and pumping brings
    // it in before the count. One is allowed, for the command under way; the other two must not be
    // reported.
    window.PumpFor(200);
    EXPECT_LE(window.Notices().size(), 1u);
    Close(channel);
}

// Leaves out EndBlockingThread on purpose, so that the destructor has to stop a worker that is
// inside a slow send.
TEST_F(CommandChannelTest, DestructorWaitsForTheWorkerWithTimeOuts)
{
    ASSERT_TRUE(Sim({"printer local", "fault slow 1000 send receive"}));
    int handle = -1;
    {
        CBdApiEx2 channel(kAddressByPrinter, kLocalPrinter, vig::kCommandChannel);
        ASSERT_GT(channel.OpenChannel(), 0);
        // Copied out because the channel object is gone by the time it is checked.
        handle = channel.OpenChannelHandle();
        // With neither a window nor a callback the start still succeeds; the worker then sends and
        // has nobody to tell.
        ASSERT_EQ(channel.StartBlockingThread(nullptr, nullptr, nullptr), 1);
        const vig::CommandBytes st = vig::StatusRequestCommand();
        ASSERT_EQ(channel.QueueCommand(st.data(), st.size()), 1);
        ASSERT_TRUE(WaitUntil([&] { return CountIn(LogSinceStart(), "command on 0x10000005: st") >= 1; }, 10000));
        // Left running: the destructor ends and waits for the worker, and leaves the channel open.
    }
    // The worker is gone: nothing uses the binding any more (the fixture checks it is unloaded).
    EXPECT_GT(handle, 0);
}

// Feeds hand-made packets to the reply parser. No channel is opened and no printer takes part, so
// each case depends on its bytes and on the last error kept in the channel object.
TEST_F(CommandChannelTest, SnmpRepliesGiveTheValueAfterItsFirstByte)
{
    TraceCapture trace;
    CBdApiEx2 channel(kAddressByPrinter, kNetworkPrinter);
    // BER element: tag, one length byte, content.
    const auto tlv = [](BYTE tag, std::vector<BYTE> content) {
        // One length byte is BER's short form, which holds up to 127; the packets built here stay
        // below that.
        std::vector<BYTE> out{tag, static_cast<BYTE>(content.size())};
        out.insert(out.end(), content.begin(), content.end());
        return out;
    };
    const auto cat = [](std::initializer_list<std::vector<BYTE>> parts) {
        std::vector<BYTE> out;
        for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
        return out;
    };
    const std::vector<BYTE> oid = tlv(0x06, {0x2B, 0x06, 0x01, 0x04, 0x01});
    // One variable binding: a sequence of the object identifier and an octet string with the
    // value.
    const auto binding = [&](std::vector<BYTE> value) { return tlv(0x30, cat({oid, tlv(0x04, value)})); };
    // An SNMP message around a GetResponse (tag 0xA2): version and community, then request id,
    // error status, error index and the list of bindings.
    const auto response = [&](BYTE status, BYTE index, std::vector<BYTE> bindings) {
        return tlv(0x30, cat({tlv(0x02, {0x00}), tlv(0x04, {'p', 'u', 'b', 'l', 'i', 'c'}),
                              tlv(0xA2, cat({tlv(0x02, {0x01}), tlv(0x02, {status}), tlv(0x02, {index}),
                                             tlv(0x30, bindings)}))}));
    };

    struct Case {
        const char* why;
        std::vector<BYTE> packet;
        int result;
        std::vector<BYTE> reply;
        BYTE lastError;
    };
    // The order matters, since all cases use one channel object. Case four sets the last error to
    // 2, case five expects a good answer to leave it at 2, and case six brings it back to 0
    // through an error index with status 0.
    const Case cases[] = {
        {"answer", response(0, 0, binding({0x00, 'o', 'k'})), 2, {'o', 'k'}, 0},
        {"value of one byte", response(0, 0, binding({0x00})), 0, {}, 0},
        {"two bindings", response(0, 0, cat({binding({0x00, 'a'}), binding({0x00, 'b'})})), 0, {}, 0},
        {"error status 2", response(2, 1, binding({0x00, 'o', 'k'})), 0, {}, 2},
        {"an answer leaves the last error as it was", response(0, 0, binding({0x00, 'o', 'k'})), 2, {'o', 'k'}, 2},
        {"error index only: its status 0 is kept", response(0, 1, binding({0x00, 'o', 'k'})), 0, {}, 0},
        {"not a reply", {0x30, 0x03, 0x02, 0x01}, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CountedBytes reply;
        // The result is one less than the value's length: {0x00, 'o', 'k'} has 3 bytes and gives
        // 2. A value of one byte therefore gives 0, the same result as a packet that is refused.
        EXPECT_EQ(channel.ReplyFromSnmpPacket(c.packet, reply), c.result);
        EXPECT_EQ(Bytes(reply), c.reply);
        // Holds for the empty replies too: the zero byte behind the counted ones is there even
        // when the count is 0.
        EXPECT_EQ(reply.Data()[reply.Count()], 0);
        EXPECT_EQ(channel.LastSnmpErrorStatus(), c.lastError);
    }
    EXPECT_EQ(trace.Count(L"Packet error : error status = 2, error index = 1\n"), 1);
    EXPECT_EQ(trace.Count(L"Packet result error\n"), 1);
    EXPECT_EQ(trace.Count(L"iObjectIDNum : 2\n"), 1);
    // Two cases get as far as a value of 3 bytes, the first and the fifth; the one-byte value has
    // length 1, and the packets with an error status or index stop before this trace.
    EXPECT_EQ(trace.Count(L"iObjectValueLen = 3\n"), 2);
}

} // namespace
