// The network printer's SNMP agent against packets written out by hand: both command forms, the
// community, error status on demand, faults, and hostile datagrams (truncated, garbage).

#include "ByteText.h"

#include "control/ControlRunner.h"
#include "reply/StatusReply.h"
#include "server/SnmpAgent.h"
#include "snmp/Ber.h"
#include "snmp/SnmpPacket.h"

#include <gtest/gtest.h>

namespace vigsim::printer {
namespace {

using test::Bytes;
using test::Concat;
using V = std::vector<std::uint8_t>;

// The community as an OCTET STRING: tag 04, length 06, six characters. The requests below and
// Response all use it, so once a test sets another community these packets go unanswered.
const V kPublic{0x04, 0x06, 'p', 'u', 'b', 'l', 'i', 'c'};
// OBJECT IDENTIFIER contents in base 128: 2B packs the first two numbers as 1 * 40 + 3, and A4 34
// is 0x24 * 128 + 0x34 = 4660, the enterprise number. The command follows as further
// sub-identifiers, one for each of its bytes.
const V kD4Prefix{0x2B, 0x06, 0x01, 0x04, 0x01, 0xA4, 0x34, 0x01, 0x02, 0x02, 0x2C, 0x01, 0x01, 0x02, 0x01};
// Differs from the D4 prefix in having 28 for 2C and no final 01. Four more header bytes stand
// between this prefix and the command.
const V kOlderPrefix{0x2B, 0x06, 0x01, 0x04, 0x01, 0xA4, 0x34, 0x01, 0x02, 0x02, 0x28, 0x01, 0x01, 0x02};
const V kRequestHeader{0x02, 0x01, 0x01, 0x02, 0x01, 0x00, 0x02, 0x01, 0x00};  // id 1, status 0, index 0
const V kNull{0x05, 0x00};

// D4 GetRequests, laid out with n = escaped command length: 30 (n+45) ... A0 (n+32) ... 06 (n+15).
const V kD4Status = Concat({{0x30, 0x32, 0x02, 0x01, 0x00}, kPublic, {0xA0, 0x25}, kRequestHeader,
                            {0x30, 0x1A, 0x30, 0x18, 0x06, 0x14}, kD4Prefix, {0x73, 0x74, 0x01, 0x00, 0x01}, kNull});
// The same layout with n = 6: 6 + 45 = 0x33, 6 + 32 = 0x26 and 6 + 15 = 0x15.
const V kD4ChipSlot2 = Concat({{0x30, 0x33, 0x02, 0x01, 0x00}, kPublic, {0xA0, 0x26}, kRequestHeader,
                               {0x30, 0x1B, 0x30, 0x19, 0x06, 0x15}, kD4Prefix, {0x69, 0x69, 0x02, 0x00, 0x01, 0x02}, kNull});
// rj, job id 0x8001 (its 0x80 escaped: 01 81 00 00 00), type 1, name "AB".
const V kEscapedJobReset{0x72, 0x6A, 0x08, 0x00, 0x00, 0x01, 0x01, 0x81, 0x00, 0x00, 0x00, 0x41, 0x42};
// Here n = 13 although the command has 12 bytes, because 0x80 takes two bytes in base 128. The
// command's own length, 08 00, still counts the eight unescaped bytes after it.
const V kD4JobReset = Concat({{0x30, 0x3A, 0x02, 0x01, 0x00}, kPublic, {0xA0, 0x2D}, kRequestHeader,
                              {0x30, 0x22, 0x30, 0x20, 0x06, 0x1C}, kD4Prefix, kEscapedJobReset, kNull});
// The older form, i = 13: 30 (i+48) ... A0 (i+35) ... 06 (i+18) prefix, 3+12, 08, 00, 12, command.
const V kOlderJobReset = Concat({{0x30, 0x3D, 0x02, 0x01, 0x00}, kPublic, {0xA0, 0x30}, kRequestHeader,
                                 {0x30, 0x25, 0x30, 0x23, 0x06, 0x1F}, kOlderPrefix, {0x0F, 0x08, 0x00, 0x0C},
                                 kEscapedJobReset, kNull});

// Runs the agent directly on one printer, with no socket. Control changes that printer through the
// same command lines a user would type, and Ask then shows the effect. State carries over between
// calls within a test, while each test starts with a fresh fixture.
class SnmpAgentTest : public testing::Test {
protected:
    // The result is nullopt when the agent stays silent, which the tests keep apart from an answer
    // that carries an error status.
    std::optional<V> Ask(const V& datagram, FaultKind fault = FaultKind::None)
    {
        return AnswerSnmp(m_set.printers[0], datagram, fault, m_random).datagram;
    }
    // Sends the datagram again rather than reading an earlier log, so it counts as one more
    // request to the printer.
    std::string LogOf(const V& datagram) { return AnswerSnmp(m_set.printers[0], datagram, FaultKind::None, m_random).log; }
    void Control(std::string_view line)
    {
        // The context lives in the fixture, so whatever one command leaves in it is there for the
        // next.
        const ControlResult result = RunCommand(m_set, m_context, line);
        ASSERT_TRUE(result.ok) << line << ": " << result.error;
    }
    SimPrinter& Printer() { return m_set.printers[0]; }

    PrinterSet m_set{{MakePrinter("net", 9102, true)}};
    ControlContext m_context;
    // A fixed seed makes the random part of an answer repeat from run to run.
    std::mt19937 m_random{7};
};

// A GetResponse with error status 0 and value 00 + reply, for a request with that OID (contents).
V Response(const V& oid, const V& reply, std::uint8_t status = 0, bool null = false)
{
    // The value is either NULL or an OCTET STRING whose length counts the leading 00 as well: a
    // 30-byte reply gives 04 1F 00 and then the reply.
    V value = null ? kNull : Concat({{0x04, static_cast<std::uint8_t>(reply.size() + 1), 0x00}, reply});
    const V binding = Concat({{0x06, static_cast<std::uint8_t>(oid.size())}, oid, value});
    // Two nested SEQUENCEs, the list and its single binding. The outer length is two more than the
    // inner one, for the inner tag and length byte.
    const V bindings = Concat({{0x30, static_cast<std::uint8_t>(binding.size() + 2), 0x30,
                                static_cast<std::uint8_t>(binding.size())}, binding});
    // The error index is 1, the first binding, when there is an error and 0 otherwise. The status
    // is written as one byte, so it must stay below 128 to remain a positive INTEGER.
    const V pdu = Concat({{0x02, 0x01, 0x01, 0x02, 0x01, status, 0x02, 0x01, static_cast<std::uint8_t>(status ? 1 : 0)},
                          bindings});
    // Lengths are written in the short form, so the whole message must stay below 128 bytes. The
    // 72-byte chip reply below comes close, with a message of 124; longer replies need a test of
    // their own.
    const V message = Concat({{0x02, 0x01, 0x00}, kPublic, {0xA2, static_cast<std::uint8_t>(pdu.size())}, pdu});
    return Concat({{0x30, static_cast<std::uint8_t>(message.size())}, message});
}

TEST_F(SnmpAgentTest, D4StatusRequestByteForByte)
{
    const V status = EncodeBinaryReply(Printer().status);
    ASSERT_EQ(status.size(), 30u);
    // Written out by hand so that Response is itself checked. From the inside: 22 OID bytes + 33
    // value bytes = 0x37, plus 2 = 0x39, plus 2 and the 9 header bytes = 0x44, plus 13 for
    // version, community and PDU header = 0x51.
    const V expected = Concat({{0x30, 0x51, 0x02, 0x01, 0x00}, kPublic, {0xA2, 0x44}, kRequestHeader,
                               {0x30, 0x39, 0x30, 0x37, 0x06, 0x14}, kD4Prefix, {0x73, 0x74, 0x01, 0x00, 0x01},
                               {0x04, 0x1F, 0x00}, status});
    EXPECT_EQ(Ask(kD4Status), expected);
    EXPECT_EQ(Response(Concat({kD4Prefix, {0x73, 0x74, 0x01, 0x00, 0x01}}), status), expected) << "the helper agrees";
    EXPECT_EQ(Printer().recentCommands.back(), "st (snmp)");
}

TEST_F(SnmpAgentTest, D4CommandsAreAnsweredAsOnAChannel)
{
    EXPECT_EQ(Ask(kD4ChipSlot2),
              Response(Concat({kD4Prefix, {0x69, 0x69, 0x02, 0x00, 0x01, 0x02}}),
                       Bytes("@BDC PS\r\nII:01;PDY:18;PDM:03;IC1:0003;IC2:0001;IK1:03;IK2:01;LOG:NORVA;\x0C")));
    EXPECT_EQ(Ask(kD4JobReset), Response(Concat({kD4Prefix, kEscapedJobReset}), Bytes("rj:OK;")));
    // The log shows the job id and the name after unescaping: 81 00 has become 0x80 again, and the
    // name has its two bytes.
    EXPECT_EQ(Printer().recentCommands.back(), "rj job 0x00008001, name type 1, 2 name bytes: 41 42 \"AB\" (snmp)");
    // The status reply comes in the format of channel 0x4.
    Control("format text");
    const V st{0x73, 0x74, 0x01, 0x00, 0x01};
    EXPECT_EQ(Ask(kD4Status), Response(Concat({kD4Prefix, st}), EncodeTextReply(Printer().status)));
    // A command without a reply gets no answer at all.
    Control("rj answer none");
    // Silence here comes from the command's setting, not from a bad packet: the same bytes were
    // answered with rj:OK; above.
    EXPECT_EQ(Ask(kD4JobReset), std::nullopt);
}

// A printer takes one form or the other, chosen by whether its device ID lists D4. The test sends
// both forms before and after D4 is removed, and the form that does not fit gets noSuchName, not
// silence.
TEST_F(SnmpAgentTest, OlderFormOnlyOnPrintersWithoutD4)
{
    const V olderOid = Concat({kOlderPrefix, {0x0F, 0x08, 0x00, 0x0C}, kEscapedJobReset});
    EXPECT_EQ(Ask(kOlderJobReset), Response(olderOid, {}, snmp::kNoSuchName, true));
    Control("set deviceid MFG:NORVA;CMD:ESCPL2,BDC;MDL:PX-S100;");
    EXPECT_EQ(Ask(kOlderJobReset), Response(olderOid, Bytes("rj:OK;")));
    EXPECT_EQ(Ask(kD4Status), Response(Concat({kD4Prefix, {0x73, 0x74, 0x01, 0x00, 0x01}}), {}, snmp::kNoSuchName, true));
    // "once" arms the setting for the next rj alone.
    Control("rj answer busy once");
    EXPECT_EQ(Ask(kOlderJobReset), Response(olderOid, Bytes("rj:BUSY;")));
}

TEST_F(SnmpAgentTest, CommunityAndEnterpriseAreSettings)
{
    Control("snmp community secret");
    // A wrong community gets no answer, so the sender can't tell it from a printer that is off.
    // Only the log gives the reason.
    EXPECT_EQ(Ask(kD4Status), std::nullopt);
    EXPECT_NE(LogOf(kD4Status).find("wrong community \"public\""), std::string::npos) << LogOf(kD4Status);
    Control("snmp community public");
    ASSERT_NE(Ask(kD4Status), std::nullopt);
    // One more than the 4660 encoded in the prefix. The packet is still well formed and its
    // community is right, so it is answered, but with noSuchName.
    Control("snmp enterprise 4661");
    const std::optional<V> other = Ask(kD4Status);
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(*other, Response(Concat({kD4Prefix, {0x73, 0x74, 0x01, 0x00, 0x01}}), {}, snmp::kNoSuchName, true));
    // Reset must bring back the SNMP settings too, as the enterprise number is still changed at
    // this point.
    Control("reset");
    EXPECT_EQ(Printer().snmp, SnmpSettings{});
}

// An armed error replaces the reply with a NULL value and the chosen status. "once" and "times 2"
// are used up by requests, so the next one gets the real status; without a count the error stays
// until "none".
TEST_F(SnmpAgentTest, ErrorStatusOnDemand)
{
    const V oid = Concat({kD4Prefix, {0x73, 0x74, 0x01, 0x00, 0x01}});
    const V status = EncodeBinaryReply(Printer().status);
    Control("snmp error 2 once");
    EXPECT_EQ(Ask(kD4Status), Response(oid, {}, 2, true));
    EXPECT_EQ(Ask(kD4Status), Response(oid, status));
    Control("snmp error 5 times 2");
    EXPECT_EQ(Ask(kD4Status), Response(oid, {}, 5, true));
    EXPECT_EQ(Ask(kD4Status), Response(oid, {}, 5, true));
    EXPECT_EQ(Ask(kD4Status), Response(oid, status));
    Control("snmp error 3");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Ask(kD4Status), Response(oid, {}, 3, true));
    Control("snmp error none");
    EXPECT_EQ(Ask(kD4Status), Response(oid, status));
    // Zero would mean no error, and 128 does not fit a positive one-byte INTEGER. The others have
    // a bad count, a number out of range, a missing argument or an unknown word.
    for (const char* line : {"snmp error 0", "snmp error 128", "snmp error 2 twice", "snmp enterprise 0x10000000",
                             "snmp community", "snmp", "snmp port 1"})
        EXPECT_FALSE(RunCommand(m_set, m_context, line).ok) << line;
}

TEST_F(SnmpAgentTest, FaultsThatChangeTheAnswer)
{
    const V oid = Concat({kD4Prefix, {0x73, 0x74, 0x01, 0x00, 0x01}});
    EXPECT_EQ(Ask(kD4Status, FaultKind::Busy), Response(oid, {}, snmp::kGenErr, true));
    // Empty is a success with nothing in it: error status 0, yet a NULL value.
    EXPECT_EQ(Ask(kD4Status, FaultKind::Empty), Response(oid, {}, 0, true));
    // The junk is random, so the test asks only that an answer comes and that it differs from the
    // correct one.
    const std::optional<V> junk = Ask(kD4Status, FaultKind::BadReply);
    ASSERT_TRUE(junk.has_value());
    EXPECT_NE(*junk, Response(oid, EncodeBinaryReply(Printer().status)));
    // The transport faults are the server's: the answer stays as it is.
    EXPECT_EQ(Ask(kD4Status, FaultKind::Slow), Response(oid, EncodeBinaryReply(Printer().status)));
    // Power is checked on the printer itself, with no fault passed in.
    Printer().powered = false;
    EXPECT_EQ(Ask(kD4Status), std::nullopt);
}

// Response can't build this answer, so the test checks its two ends instead: the value header and
// status at the back, the outer SEQUENCE header at the front.
TEST_F(SnmpAgentTest, LongRepliesGetLongFormLengths)
{
    std::string field = "field 0x24";
    // Each " AA" is one more data byte, which pushes the status past the 127 bytes a short length
    // can express.
    for (int i = 0; i < 200; ++i) field += " AA";
    Control(field);
    const V status = EncodeBinaryReply(Printer().status);
    ASSERT_GT(status.size(), 200u);
    const std::optional<V> answer = Ask(kD4Status);
    ASSERT_TRUE(answer.has_value());
    const std::size_t value = status.size() + 1;
    // 81 says that one length byte follows, which holds for values of 128 to 255. A much longer
    // field would need 82 and two bytes, and this header would no longer match.
    const V valueHeader{0x04, 0x81, static_cast<std::uint8_t>(value)};
    EXPECT_EQ(V(answer->end() - static_cast<std::ptrdiff_t>(value + 3), answer->end() - static_cast<std::ptrdiff_t>(value)), valueHeader);
    EXPECT_EQ(V(answer->end() - static_cast<std::ptrdiff_t>(status.size()), answer->end()), status);
    // The outer header takes four bytes, 30 82 and a two-byte length, which counts everything
    // after itself. A total of 300, for example, would be 01 2C.
    const std::size_t total = answer->size() - 4;
    EXPECT_EQ(V(answer->begin(), answer->begin() + 4),
              (V{0x30, 0x82, static_cast<std::uint8_t>(total >> 8), static_cast<std::uint8_t>(total & 0xFF)}));
}

// Each proper prefix is tried, from no bytes to one short of the full packet. Adding a byte must
// fail as well, so the outer length has to match the datagram exactly.
TEST_F(SnmpAgentTest, EveryTruncatedPacketIsIgnored)
{
    for (const V& packet : {kD4Status, kD4ChipSlot2, kD4JobReset}) {
        for (std::size_t size = 0; size < packet.size(); ++size) {
            const V cut(packet.begin(), packet.begin() + static_cast<std::ptrdiff_t>(size));
            EXPECT_EQ(Ask(cut), std::nullopt) << size;
        }
        V longer = packet;
        longer.push_back(0x00);
        EXPECT_EQ(Ask(longer), std::nullopt) << "a byte after the packet";
    }
}

// These break the encoding or the message format and get silence, unlike the next test's packets,
// which are well formed but name no command and get noSuchName.
TEST_F(SnmpAgentTest, MalformedPacketsAreIgnored)
{
    // Changes one byte in a fresh copy of the status request. Offset 4 is the version value, 13
    // the PDU tag and 50 the tag of the NULL; 0 and 1 are the outer tag and length.
    const auto with = [](std::size_t at, std::uint8_t byte) {
        V packet = kD4Status;
        packet[at] = byte;
        return packet;
    };
    // Where a case changes the size, most enclosing lengths are adjusted to suit, as in the
    // five-byte request id: 3 + 8 + 2 + 0x29 = 0x36. The 85 case still encodes 0x32, so it is the
    // number of length bytes that is wrong. A padded sub-identifier starts with 80, and a cut-off
    // one ends with its continuation bit set.
    const std::pair<const char*, V> cases[] = {
        {"version 1", with(4, 0x01)},
        {"GetNextRequest", with(13, 0xA1)},
        {"value not NULL", with(50, 0x04)},
        {"NULL with contents", Concat({V(kD4Status.begin(), kD4Status.end() - 1), {0x01, 0x00}})},
        {"multi-byte tag", with(0, 0x3F)},
        {"indefinite length", with(1, 0x80)},
        {"length of five bytes", Concat({{0x30, 0x85, 0x00, 0x00, 0x00, 0x00, 0x32}, V(kD4Status.begin() + 2, kD4Status.end())})},
        {"length near 4 GiB", Concat({{0x30, 0x84, 0xFF, 0xFF, 0xFF, 0xFF}, V(kD4Status.begin() + 2, kD4Status.end())})},
        {"empty", {}},
        {"a lone byte", {0x30}},
        {"empty sequence", {0x30, 0x00}},
        {"request id of five bytes", Concat({{0x30, 0x36, 0x02, 0x01, 0x00}, kPublic, {0xA0, 0x29, 0x02, 0x05, 1, 2, 3, 4, 5},
                                             V(kRequestHeader.begin() + 3, kRequestHeader.end()),
                                             V(kD4Status.begin() + 24, kD4Status.end())})},
        {"sub-identifier padded", Concat({{0x30, 0x33, 0x02, 0x01, 0x00}, kPublic, {0xA0, 0x26}, kRequestHeader,
                                          {0x30, 0x1B, 0x30, 0x19, 0x06, 0x15}, kD4Prefix, {0x80, 0x73, 0x74, 0x01, 0x00, 0x01}, kNull})},
        {"sub-identifier cut off", Concat({{0x30, 0x32, 0x02, 0x01, 0x00}, kPublic, {0xA0, 0x25}, kRequestHeader,
                                           {0x30, 0x1A, 0x30, 0x18, 0x06, 0x14}, kD4Prefix, {0x73, 0x74, 0x01, 0x00, 0x81}, kNull})},
    };
    for (const auto& [why, packet] : cases) EXPECT_EQ(Ask(packet), std::nullopt) << why;
}

TEST_F(SnmpAgentTest, OidsThatAreNoCommandGetNoSuchName)
{
    // 06 len, then the contents; the request is rebuilt around each.
    const auto request = [](const V& oid) {
        // Wraps any OID in an otherwise correct GetRequest, so the OID alone decides the outcome.
        // Lengths are single bytes here too, which limits the message to 127 bytes.
        const V binding = Concat({{0x06, static_cast<std::uint8_t>(oid.size())}, oid, kNull});
        const V pdu = Concat({kRequestHeader, {0x30, static_cast<std::uint8_t>(binding.size() + 2), 0x30,
                                               static_cast<std::uint8_t>(binding.size())}, binding});
        const V message = Concat({{0x02, 0x01, 0x00}, kPublic, {0xA0, static_cast<std::uint8_t>(pdu.size())}, pdu});
        return Concat({{0x30, static_cast<std::uint8_t>(message.size())}, message});
    };
    EXPECT_EQ(request(Concat({kD4Prefix, {0x73, 0x74, 0x01, 0x00, 0x01}})), kD4Status) << "the builder agrees";
    // 82 00 is 2 * 128 = 256, a valid sub-identifier that can't stand for a command byte.
    const std::pair<const char*, V> cases[] = {
        {"prefix alone", kD4Prefix},
        {"sub-identifier above 255", Concat({kD4Prefix, {0x73, 0x82, 0x00}})},
        {"another branch", {0x2B, 0x06, 0x01, 0x02, 0x01, 0x01, 0x01, 0x00}},
        {"enterprise cut off", {0x2B, 0x06, 0x01, 0x04, 0x01}},
        {"older form on a D4 printer", Concat({kOlderPrefix, {0x0F, 0x08, 0x00, 0x0C}, kEscapedJobReset})},
    };
    for (const auto& [why, oid] : cases) {
        const std::optional<V> answer = Ask(request(oid));
        EXPECT_EQ(answer, Response(oid, {}, snmp::kNoSuchName, true)) << why;
    }
    // From here on the printer takes the older form, so the cases above had to run first.
    Control("set deviceid CMD:BDC;");
    // A correct header is 3 + length, 08, 00, length, with the length counted before escaping: 0F
    // 08 00 0C for twelve bytes. The last two cases have consistent counts (3 + 0 and 3 + 5) and
    // are refused for the command they carry.
    const std::pair<const char*, V> older[] = {
        {"count wrong", Concat({kOlderPrefix, {0x0E, 0x08, 0x00, 0x0C}, kEscapedJobReset})},
        {"length wrong", Concat({kOlderPrefix, {0x0F, 0x08, 0x00, 0x0B}, kEscapedJobReset})},
        {"not 08 00", Concat({kOlderPrefix, {0x0F, 0x09, 0x00, 0x0C}, kEscapedJobReset})},
        {"header alone", Concat({kOlderPrefix, {0x03, 0x08, 0x00, 0x00}})},
        {"st in the older form", Concat({kOlderPrefix, {0x08, 0x08, 0x00, 0x05, 0x73, 0x74, 0x01, 0x00, 0x01}})},
    };
    for (const auto& [why, oid] : older) EXPECT_EQ(Ask(request(oid)), Response(oid, {}, snmp::kNoSuchName, true)) << why;
}

TEST_F(SnmpAgentTest, RandomDatagramsAreSurvived)
{
    // The fixed seed gives the same 20000 datagrams each run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int i = 0; i < 20000; ++i) {
        V packet;
        if (i % 2 == 0) {
            // Sizes run from 0 to 95, so empty datagrams occur as well.
            packet.resize(random() % 96);
            for (std::uint8_t& b : packet) b = static_cast<std::uint8_t>(random());
        } else {
            // Valid packets with a few bytes changed reach the deeper checks.
            packet = i % 4 == 1 ? kD4Status : kD4JobReset;
            // Changes one to three bytes. The same position can be picked twice or get its old
            // value back, so some packets stay valid and are answered.
            for (int flips = 1 + static_cast<int>(random() % 3); flips > 0; --flips)
                packet[random() % packet.size()] = static_cast<std::uint8_t>(random());
        }
        const std::optional<V> answer = Ask(packet);
        // Either outcome is allowed; an answer need only start with a SEQUENCE tag.
        if (answer) EXPECT_EQ((*answer)[0], 0x30);
    }
}

struct DeviceIdCase {
    const char* id;
    bool d4;
};

// D4 counts only as a whole entry of the CMD list. "D40", a model called D4 and a key that merely
// ends in CMD do not match, while the closing semicolon is optional.
TEST(OffersD4, ReadsTheCommandList)
{
    const DeviceIdCase cases[] = {
        {"MFG:NORVA;CMD:ESCPL2,BDC,D4;MDL:PX-S100;", true},
        {"CMD:D4;", true},
        {"CMD:D4", true},
        {"MFG:NORVA;CMD:ESCPL2,BDC;MDL:D4;", false},
        {"MFG:NORVA;CMD:ESCPL2,D40;", false},
        {"MFG:NORVA;XCMD:D4;", false},
        {"", false},
    };
    for (const DeviceIdCase& c : cases) EXPECT_EQ(OffersD4(c.id), c.d4) << c.id;
}

// Encoded OID contents and the numbers expected from them; nullopt means that decoding must
// refuse.
struct OidCase {
    V contents;
    std::optional<std::vector<std::uint32_t>> values;
};

TEST(Ber, ObjectIdentifiers)
{
    // The first sub-identifier holds two numbers: 2B = 43 gives 1 and 3, and from 80 up the first
    // number is 2. 8F FF FF FF 7F is 0xFFFFFFFF, the largest 32-bit value, hence the minus 80. 90
    // 80 80 80 00 is one more than that and is refused.
    const OidCase cases[] = {
        {{0x2B, 0x06, 0xA4, 0x34}, std::vector<std::uint32_t>{1, 3, 6, 4660}},
        {{0x2B, 0x81, 0x00}, std::vector<std::uint32_t>{1, 3, 128}},
        {{0x8F, 0xFF, 0xFF, 0xFF, 0x7F}, std::vector<std::uint32_t>{2, 0xFFFFFFFF - 80}},
        {{0x2B, 0x90, 0x80, 0x80, 0x80, 0x00}, std::nullopt},  // above 32 bits
        {{0x2B, 0x81, 0x80, 0x80, 0x80, 0x80, 0x00}, std::nullopt},  // six bytes
        {{0x2B, 0x80, 0x01}, std::nullopt},
        {{0x2B, 0x81}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const OidCase& c : cases) EXPECT_EQ(snmp::DecodeOid(c.contents), c.values);
}

TEST(Ber, LengthsInShortAndLongForm)
{
    // Values on both sides of each step: up to 127 the length is its own byte, then 81, 82 or 83
    // says how many bytes follow.
    const std::pair<std::size_t, V> cases[] = {
        {0, {0x00}}, {127, {0x7F}}, {128, {0x81, 0x80}}, {255, {0x81, 0xFF}}, {256, {0x82, 0x01, 0x00}}, {65536, {0x83, 0x01, 0x00, 0x00}}};
    for (const auto& [length, bytes] : cases) {
        V out;
        snmp::AppendLength(out, length);
        EXPECT_EQ(out, bytes) << length;
        // Reads back what AppendLength wrote, in front of that many filler bytes. An empty rest
        // shows that the element used up exactly its own bytes.
        const V element = Concat({{0x04}, bytes, V(length, 0x55)});
        std::span<const std::uint8_t> rest;
        const std::optional<snmp::Tlv> tlv = snmp::ReadTlv(element, rest);
        ASSERT_TRUE(tlv.has_value()) << length;
        EXPECT_EQ(tlv->contents.size(), length);
        EXPECT_TRUE(rest.empty());
    }
}

} // namespace
} // namespace vigsim::printer
