/*
 * Exercises the printer's request handling without a server or a connection. Each test sends
 * operations through Ask to HandleRequest and checks the outcome, payload and waiting time of the
 * Answer. Printer and session last for the whole test, so requests build on each other: Open
 * selects a channel, Send queues replies to commands and Receive takes them out in order. The last
 * test covers TakeFault, which decides whether a request is hit by a configured fault.
 */
#include "ByteText.h"

#include "reply/StatusReply.h"
#include "server/RequestHandler.h"

#include <gtest/gtest.h>

namespace vigsim::printer {
namespace {

using test::Bytes;
using V = std::vector<std::uint8_t>;
using wire::Le32;
using wire::Op;
using wire::Outcome;

// Two letters, the length of the data as 16 bits with the low byte first, then the data, here a
// single byte.
const V kStatusCommand{'s', 't', 0x01, 0x00, 0x01};

class RequestHandlerTest : public testing::Test {
protected:
    // The fault is handed straight to HandleRequest, without TakeFault, so a test can combine any
    // fault with any request.
    Answer Ask(Op op, const V& payload = {}, FaultKind fault = FaultKind::None)
    {
        return HandleRequest(m_printer, m_session, static_cast<std::uint8_t>(op), payload, fault, m_random);
    }
    SimPrinter m_printer = MakePrinter("local", 9101, false);
    Session m_session;
    // The fixed seed makes whatever is drawn from it the same in every run.
    std::mt19937 m_random{1};
};

TEST_F(RequestHandlerTest, DeviceIdAndChannels)
{
    const Answer id = Ask(Op::DeviceId);
    EXPECT_EQ(id.outcome, Outcome::Ok);
    EXPECT_EQ(id.payload, Bytes(kReferenceDeviceId));
    const Answer channels = Ask(Op::Channels);
    EXPECT_EQ(channels.outcome, Outcome::Ok);
    // Four 32-bit numbers, low byte first: 0x4, 0x4, 0x10000005 and 0x7.
    EXPECT_EQ(channels.payload, (V{0x04, 0, 0, 0, 0x04, 0, 0, 0, 0x05, 0, 0, 0x10, 0x07, 0, 0, 0}));
    EXPECT_EQ(m_printer.requestCount, 2u);
}

TEST_F(RequestHandlerTest, StatusNeedsAnOpenChannelThatIsOffered)
{
    EXPECT_EQ(Ask(Op::Status).outcome, Outcome::NotOpen);
    EXPECT_EQ(Ask(Op::Open, Le32(0x10010003)).outcome, Outcome::NoChannel);
    EXPECT_EQ(Ask(Op::Open, Le32(0x10000005)).outcome, Outcome::Ok);
    const Answer status = Ask(Op::Status);
    EXPECT_EQ(status.outcome, Outcome::Ok);
    EXPECT_EQ(status.payload, EncodeBinaryReply(m_printer.status));
    // A channel taken away while open answers no more.
    m_printer.channels.erase(m_printer.channels.begin() + 1);
    EXPECT_EQ(Ask(Op::Status).outcome, Outcome::NotOpen);
}

TEST_F(RequestHandlerTest, StatusInTheChannelsFormat)
{
    m_printer.channels[0].format = ReplyFormat::Text;
    m_printer.channels[1].format = ReplyFormat::Record;
    ASSERT_EQ(Ask(Op::Open, Le32(0x4)).outcome, Outcome::Ok);
    EXPECT_EQ(Ask(Op::Status).payload, EncodeTextReply(m_printer.status));
    // Opening a second channel without closing the first replaces it. After the Close below
    // nothing is open, so there is no falling back to 0x4.
    ASSERT_EQ(Ask(Op::Open, Le32(0x10000005)).outcome, Outcome::Ok);
    EXPECT_EQ(Ask(Op::Status).payload, EncodeRecordReply(m_printer.status));
    EXPECT_EQ(Ask(Op::Close).outcome, Outcome::Ok);
    EXPECT_EQ(Ask(Op::Status).outcome, Outcome::NotOpen);
}

TEST_F(RequestHandlerTest, StatusCommandIsAnsweredThroughReceive)
{
    ASSERT_EQ(Ask(Op::Open, Le32(0x10000005)).outcome, Outcome::Ok);
    EXPECT_EQ(Ask(Op::Send, kStatusCommand).outcome, Outcome::Ok);
    const Answer reply = Ask(Op::Receive, Le32(5000));
    EXPECT_EQ(reply.outcome, Outcome::Ok);
    EXPECT_EQ(reply.payload, EncodeBinaryReply(m_printer.status));
    // A reply was already queued, so the 5000 ms time-out plays no part.
    EXPECT_EQ(reply.waitMs, 0u);
    const Answer nothing = Ask(Op::Receive, Le32(2000));
    EXPECT_EQ(nothing.outcome, Outcome::Nothing);
    EXPECT_EQ(nothing.waitMs, 2000u) << "the printer waits out the time-out before it says so";
    ASSERT_EQ(m_printer.recentCommands.size(), 1u);
    EXPECT_EQ(m_printer.recentCommands[0], "st");
}

TEST_F(RequestHandlerTest, RemoteCommandsAreAnsweredThroughReceive)
{
    ASSERT_EQ(Ask(Op::Open, Le32(0x10000005)).outcome, Outcome::Ok);
    // The length 0x0A covers a zero byte, the name type 1, the job number 0x00008001 with its low
    // byte first, and the name. Six bytes come before the name, which leaves four for "abcd".
    const V rj{'r', 'j', 0x0A, 0x00, 0x00, 0x01, 0x01, 0x80, 0x00, 0x00, 'a', 'b', 'c', 'd'};
    const V commands[] = {{'i', 'i', 0x02, 0x00, 0x01, 0x03}, {'e', 'x', 0x06, 0x00, 0, 0, 0, 0, 0x19, 0}, rj,
                          {0x30, 0x10, 0x02}, {'s', 't', 0x09}};
    // Send answers Ok even for bytes that get no reply. The last command is cut off within its two
    // length bytes, so it counts as unknown.
    for (const V& command : commands) EXPECT_EQ(Ask(Op::Send, command).outcome, Outcome::Ok);
    EXPECT_EQ(Ask(Op::Receive, Le32(0)).payload,
              Bytes("@BDC PS\r\nII:01;PDY:18;PDM:03;IC1:0004;IC2:0002;IK1:04;IK2:02;LOG:NORVA;\x0C"));
    EXPECT_EQ(Ask(Op::Receive, Le32(0)).payload, Bytes("ex:OK;"));
    EXPECT_EQ(Ask(Op::Receive, Le32(0)).payload, Bytes("rj:OK;"));
    EXPECT_EQ(Ask(Op::Receive, Le32(0)).outcome, Outcome::Nothing) << "SNMP and unknown bytes are not answered";
    // All five commands are recorded, including the two that got no reply.
    ASSERT_EQ(m_printer.recentCommands.size(), 5u);
    EXPECT_EQ(m_printer.recentCommands[0], "ii slot 3");
    EXPECT_EQ(m_printer.recentCommands[1], "ex");
    EXPECT_EQ(m_printer.recentCommands[2], "rj job 0x00008001, name type 1, 4 name bytes: 61 62 63 64 \"abcd\"");
    EXPECT_EQ(m_printer.recentCommands[3], "SNMP packet of 3 bytes (not answered on a channel)");
    EXPECT_EQ(m_printer.recentCommands[4], "unknown 3 bytes");
}

TEST_F(RequestHandlerTest, RepliesQueueUpToALimit)
{
    ASSERT_EQ(Ask(Op::Open, Le32(0x10000005)).outcome, Outcome::Ok);
    // Three commands more than the queue holds. Their replies are dropped, so the loop below
    // empties the queue exactly.
    for (std::size_t i = 0; i < kMaxQueuedReplies + 3; ++i) Ask(Op::Send, kStatusCommand);
    for (std::size_t i = 0; i < kMaxQueuedReplies; ++i) EXPECT_EQ(Ask(Op::Receive, Le32(0)).outcome, Outcome::Ok);
    EXPECT_EQ(Ask(Op::Receive, Le32(0)).outcome, Outcome::Nothing);
}

TEST_F(RequestHandlerTest, ReceiveWaitIsBounded)
{
    ASSERT_EQ(Ask(Op::Open, Le32(0x4)).outcome, Outcome::Ok);
    // The time-out comes from the client and could be as long as 49 days, so it is cut to the
    // maximum.
    EXPECT_EQ(Ask(Op::Receive, Le32(0xFFFFFFFF)).waitMs, wire::kMaxReceiveWaitMs);
}

struct Malformed {
    Op op;
    V payload;
};

TEST_F(RequestHandlerTest, MalformedRequestsAreRefused)
{
    // A channel is opened first, so that Status, Send and Receive are refused for their payload
    // and not with NotOpen.
    ASSERT_EQ(Ask(Op::Open, Le32(0x4)).outcome, Outcome::Ok);
    // Open takes exactly four bytes, Send needs at least one, and Status, DeviceId and Close take
    // none.
    const Malformed cases[] = {{Op::Open, {}}, {Op::Open, {1, 2, 3}}, {Op::Open, {4, 0, 0, 0, 0}},
                               {Op::Receive, {}}, {Op::Receive, {1, 2}}, {Op::Send, {}},
                               {Op::Status, {0}}, {Op::DeviceId, {1}}, {Op::Close, {1}}};
    for (const Malformed& c : cases)
        EXPECT_EQ(Ask(c.op, c.payload).outcome, Outcome::BadRequest) << wire::OpName(c.op);
    // Ask accepts only an Op, so codes that name no operation are passed as raw bytes.
    EXPECT_EQ(HandleRequest(m_printer, m_session, 0x42, {}, FaultKind::None, m_random).outcome, Outcome::BadRequest);
    EXPECT_EQ(HandleRequest(m_printer, m_session, 0, {}, FaultKind::None, m_random).outcome, Outcome::BadRequest);
}

TEST_F(RequestHandlerTest, FaultsThatChangeTheAnswer)
{
    EXPECT_EQ(Ask(Op::DeviceId, {}, FaultKind::Busy).outcome, Outcome::Busy);
    EXPECT_TRUE(Ask(Op::DeviceId, {}, FaultKind::Empty).payload.empty());
    EXPECT_TRUE(Ask(Op::Channels, {}, FaultKind::Empty).payload.empty());
    const Answer badId = Ask(Op::DeviceId, {}, FaultKind::BadReply);
    EXPECT_NE(badId.payload, Bytes(kReferenceDeviceId));
    ASSERT_EQ(Ask(Op::Open, Le32(0x10000005)).outcome, Outcome::Ok);
    // Empty acts differently by request: DeviceId and Channels above return an empty payload,
    // while Status reports Nothing.
    EXPECT_EQ(Ask(Op::Status, {}, FaultKind::Empty).outcome, Outcome::Nothing);
    EXPECT_EQ(Ask(Op::Status, {}, FaultKind::Busy).outcome, Outcome::Busy);
    const Answer junk = Ask(Op::Status, {}, FaultKind::BadReply);
    // A bad reply still has the outcome Ok; only the bytes show that it is wrong.
    EXPECT_EQ(junk.outcome, Outcome::Ok);
    EXPECT_FALSE(junk.payload.empty());
    EXPECT_NE(junk.payload, EncodeBinaryReply(m_printer.status));
    // The transport faults leave the answer as it is; the server withholds or delays it.
    EXPECT_EQ(Ask(Op::Status, {}, FaultKind::Slow).payload, EncodeBinaryReply(m_printer.status));
    EXPECT_EQ(Ask(Op::Status, {}, FaultKind::NoReply).payload, EncodeBinaryReply(m_printer.status));
    // An empty printer gives no reply to a command, and says so at once.
    Ask(Op::Send, kStatusCommand, FaultKind::Empty);
    const Answer none = Ask(Op::Receive, Le32(5000), FaultKind::Empty);
    EXPECT_EQ(none.outcome, Outcome::Nothing);
    // Without the fault, an empty queue would have reported a wait as long as the time-out.
    EXPECT_EQ(none.waitMs, 0u);
}

TEST(TakeFault, HitsOnlyTheNamedRequestsAndCountsDown)
{
    Fault fault;
    fault.kind = FaultKind::Drop;
    // requests is a bit mask in which the bit at an operation's code selects that operation.
    fault.requests = 1u << static_cast<unsigned>(Op::Status);
    fault.remaining = 2;
    EXPECT_EQ(TakeFault(fault, Op::DeviceId), FaultKind::None);
    EXPECT_EQ(TakeFault(fault, Op::Status), FaultKind::Drop);
    // The DeviceId request was not hit and so did not use up a count; only the Status hit took 2
    // down to 1.
    EXPECT_EQ(fault.remaining, 1);
    EXPECT_EQ(TakeFault(fault, Op::Status), FaultKind::Drop);
    EXPECT_EQ(fault, Fault{}) << "the last hit clears the fault";
    EXPECT_EQ(TakeFault(fault, Op::Status), FaultKind::None);

    Fault lasting;
    lasting.kind = FaultKind::Busy;
    // requests is left at its default, which includes Open. The default count of -1 means no
    // limit, and hits do not change it.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(TakeFault(lasting, Op::Open), FaultKind::Busy);
    EXPECT_EQ(lasting.remaining, -1);
}

} // namespace
} // namespace vigsim::printer
