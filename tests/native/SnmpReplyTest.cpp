/*
 * Checks how a printer's SNMP answer is taken apart, in three layers: one tag-length-value
 * element, the whole message, and the printer's bytes inside its single binding. Small helpers
 * build replies so that a test can change one part and have the lengths around it follow. A failed
 * read must leave the position or the output as it was, and extraction must report it as a decode
 * failure. A separate test at the end looks for D4 in the command list of a device ID.
 */
#include "HexBytes.h"

#include "comm/portable/BerElement.h"
#include "comm/portable/PrintServerCheck.h"
#include "comm/portable/RemoteCommands.h"
#include "comm/portable/SnmpPrinterReply.h"
#include "comm/portable/SnmpReply.h"
#include "comm/portable/SnmpRequest.h"

#include <gtest/gtest.h>

#include <string>

using vig::SnmpReplyOutcome;
using vigtest::Bytes;
using vigtest::Hex;
using vigtest::Join;

namespace {

// One element with the shortest length form.
Bytes Tlv(std::uint8_t tag, const Bytes& content)
{
    Bytes out{tag};
    const std::size_t n = content.size();
    // One byte holds lengths up to 127; above that, the first byte is 0x80 plus the number of
    // length bytes that follow. 300 becomes 82 01 2C, high byte first, and two bytes reach up to
    // 65535.
    if (n < 0x80) {
        out.push_back(static_cast<std::uint8_t>(n));
    } else if (n <= 0xFF) {
        out.insert(out.end(), {0x81, static_cast<std::uint8_t>(n)});
    } else {
        out.insert(out.end(), {0x82, static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n & 0xFF)});
    }
    out.insert(out.end(), content.begin(), content.end());
    return out;
}

// The value goes in as it is, so it must already be a whole element with tag and length, such as
// 05 00 for null.
Bytes Binding(const Bytes& oid, const Bytes& value) { return Tlv(0x30, Join({Tlv(0x06, oid), value})); }

const Bytes kOid = Hex("2B 06 01 04 01 A4 34 01 02 02 2C 01 01 02 01 73 74 01 00 01");

// The defaults describe a good reply with one binding. Members left out keep them, so Reply({})
// has that binding, while an explicit {} for the bindings gives a reply with none.
struct ReplyParts {
    std::uint8_t errorStatus = 0;
    std::uint8_t errorIndex = 0;
    std::vector<Bytes> bindings{Binding(kOid, Tlv(0x04, Hex("00 40 42 44 43")))};
};

// Inner elements are finished first because each enclosing length depends on the size of its
// content. The error fields go in as one-byte integers, so FF arrives as the byte FF.
Bytes Reply(const ReplyParts& parts)
{
    Bytes bindings;
    for (const Bytes& b : parts.bindings) bindings.insert(bindings.end(), b.begin(), b.end());
    const Bytes pdu = Join({Hex("02 01 01"), Tlv(0x02, {parts.errorStatus}), Tlv(0x02, {parts.errorIndex}),
                            Tlv(0x30, bindings)});
    return Tlv(0x30, Join({Hex("02 01 00"), Tlv(0x04, Hex("70 75 62 6C 69 63")), Tlv(0xA2, pdu)}));
}

Bytes Span(std::span<const std::uint8_t> bytes) { return Bytes(bytes.begin(), bytes.end()); }

} // namespace

TEST(BerElement, LengthForms)
{
    struct Case {
        Bytes source;
        bool ok;
        std::size_t contentSize;
    };
    // An accepted source holds exactly one element, which lets the loop expect the position at its
    // end. 81 and 82 announce one and two length bytes, and 04 82 00 01 41 shows that leading
    // zeros are allowed. A tag whose low five bits are all set is refused, because its number
    // would continue in further bytes.
    const Case cases[] = {
        {Hex("04 00"), true, 0},
        {Hex("04 02 41 42"), true, 2},
        {Hex("04 7F 41"), false, 0},         // short form beyond the end
        {Hex("04 81 02 41 42"), true, 2},     // long form need not be minimal
        {Hex("04 82 00 01 41"), true, 1},
        {Hex("04 81"), false, 0},             // length byte missing
        {Hex("04 82 00"), false, 0},          // second length byte missing
        {Hex("04 81 03 41 42"), false, 0},    // content beyond the end
        {Hex("04 80 41 42 00 00"), false, 0}, // indefinite form
        {Hex("04 83 00 00 01 41"), false, 0}, // more than two length bytes
        {Hex("04 FF 41"), false, 0},
        {Hex("1F 01 41"), false, 0},          // multi-byte tag
        {Hex("3F 01 41"), false, 0},
        {Hex("04"), false, 0},
        {{}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        // The position is both input and output: it moves past the element on success and stays
        // put on failure, so a failed read does not leave the caller in the middle of a bad
        // element.
        std::size_t pos = 0;
        vig::BerElement element;
        EXPECT_EQ(vig::ReadBerElement(c.source, pos, element), c.ok);
        if (c.ok) {
            EXPECT_EQ(element.content.size(), c.contentSize);
            EXPECT_EQ(pos, c.source.size());
        } else {
            EXPECT_EQ(pos, 0u);
        }
    }
    // A position at or past the end reads nothing.
    const Bytes two = Hex("04 00");
    // At SIZE_MAX, adding the two header bytes before comparing would wrap round to 1 and look
    // like a valid start.
    for (std::size_t start : {std::size_t{2}, std::size_t{3}, SIZE_MAX}) {
        std::size_t pos = start;
        vig::BerElement element;
        EXPECT_FALSE(vig::ReadBerElement(two, pos, element));
        EXPECT_EQ(pos, start);
    }
}

TEST(SnmpReply, DecodesAGetResponse)
{
    const Bytes packet = Reply({});
    vig::SnmpReply reply;
    ASSERT_TRUE(vig::DecodeSnmpReply(packet, reply));
    EXPECT_EQ(reply.version, 0);
    EXPECT_EQ(Span(reply.community), Hex("70 75 62 6C 69 63"));
    EXPECT_EQ(reply.pduTag, 0xA2);
    EXPECT_EQ(reply.requestId, 1);
    EXPECT_EQ(reply.errorStatus, 0);
    EXPECT_EQ(reply.errorIndex, 0);
    ASSERT_EQ(reply.bindings.size(), 1u);
    EXPECT_EQ(Span(reply.bindings[0].objectId), kOid);
    EXPECT_EQ(reply.bindings[0].valueTag, 0x04);
    EXPECT_EQ(Span(reply.bindings[0].value), Hex("00 40 42 44 43"));
}

TEST(SnmpReply, OwnRequestsDecodeWithTheirCommandInTheIdentifier)
{
    const Bytes packet = vig::MakeSnmpPacket(vig::InkInfoCommand(2), vig::SnmpSettings{});
    vig::SnmpReply reply;
    ASSERT_TRUE(vig::DecodeSnmpReply(packet, reply));
    // The decoder accepts the request tag A0 as well as the response tag A2, so pduTag is what
    // tells the two apart.
    EXPECT_EQ(reply.pduTag, 0xA0);
    ASSERT_EQ(reply.bindings.size(), 1u);
    EXPECT_EQ(Span(reply.bindings[0].objectId), Hex("2B 06 01 04 01 A4 34 01 02 02 2C 01 01 02 01 69 69 02 00 01 02"));
    EXPECT_EQ(reply.bindings[0].valueTag, 0x05);
    EXPECT_TRUE(reply.bindings[0].value.empty());
}

TEST(SnmpReply, LongLengthForms)
{
    // A value of 300 bytes takes 82 01 2C, and every enclosing element the long form too.
    Bytes value(300, 0x5A);
    // Extraction drops the first value byte. Making it differ from the rest proves that the 299
    // bytes left are the ones after it.
    value[0] = 0x00;
    ReplyParts parts;
    parts.bindings = {Binding(kOid, Tlv(0x04, value))};
    const Bytes packet = Reply(parts);
    ASSERT_EQ(packet[1], 0x82);
    const vig::SnmpPrinterReply result = vig::ExtractPrinterReply(packet);
    ASSERT_EQ(result.outcome, SnmpReplyOutcome::Reply);
    EXPECT_EQ(result.bytes, Bytes(299, 0x5A));

    // Non-minimal long forms read the same.
    const Bytes plain = Reply({});
    // The old length byte is reused after an 81, which works only while it is in the short form:
    // 30 37 becomes 30 81 37.
    ASSERT_LT(plain[1], 0x80);
    const Bytes padded = Join({Hex("30 81"), {plain[1]}, Bytes(plain.begin() + 2, plain.end())});
    EXPECT_EQ(vig::ExtractPrinterReply(padded).bytes, Hex("40 42 44 43"));
}

TEST(SnmpReply, EveryTruncationFails)
{
    const Bytes packet = Reply({});
    for (std::size_t size = 0; size < packet.size(); ++size) {
        const Bytes cut(packet.begin(), packet.begin() + static_cast<std::ptrdiff_t>(size));
        vig::SnmpReply reply;
        // The packet's own error status is 0, so the 0x55 would vanish if the decoder filled its
        // output before it had checked the whole packet.
        reply.errorStatus = 0x55;
        EXPECT_FALSE(vig::DecodeSnmpReply(cut, reply)) << "size " << size;
        EXPECT_EQ(reply.errorStatus, 0x55) << "left as it was";
    }
}

TEST(SnmpReply, MalformedRepliesFail)
{
    const Bytes community = Tlv(0x04, Hex("70 75 62 6C 69 63"));
    const Bytes ids = Hex("02 01 01 02 01 00 02 01 00");
    const Bytes bindings = Tlv(0x30, Binding(kOid, Tlv(0x04, Hex("00 41 42"))));
    // These helpers put valid outer layers with matching lengths around the part they are given,
    // so a row fails for the fault it names and not for a wrong length further out.
    auto message = [&](const Bytes& body) { return Tlv(0x30, body); };
    auto withPdu = [&](std::uint8_t tag, const Bytes& pdu) {
        return message(Join({Hex("02 01 00"), community, Tlv(tag, pdu)}));
    };
    auto withBindings = [&](const Bytes& content) { return withPdu(0xA2, Join({ids, Tlv(0x30, content)})); };

    struct Case {
        const char* what;
        Bytes packet;
    };
    // A PDU tag needs both the context class and the constructed bit: 80 lacks the second, 20 and
    // 30 the first. In the row of the overlong value, 04 05 has 00 41 in its binding and 42 43 44
    // after the bindings; a check against the packet's end alone would accept those five bytes, so
    // lengths have to be checked against the parent.
    const Case cases[] = {
        {"empty", {}},
        {"not a sequence", Tlv(0x31, Join({Hex("02 01 00"), community, Tlv(0xA2, Join({ids, bindings}))}))},
        {"trailing byte", Join({withPdu(0xA2, Join({ids, bindings})), Hex("00")})},
        {"version of two bytes", message(Join({Hex("02 02 00 00"), community, Tlv(0xA2, Join({ids, bindings}))}))},
        {"version not an integer", message(Join({Hex("04 01 00"), community, Tlv(0xA2, Join({ids, bindings}))}))},
        {"community not a string", message(Join({Hex("02 01 00"), Tlv(0x02, {0}), Tlv(0xA2, Join({ids, bindings}))}))},
        {"no PDU", message(Join({Hex("02 01 00"), community}))},
        {"element after the PDU",
         message(Join({Hex("02 01 00"), community, Tlv(0xA2, Join({ids, bindings})), Hex("05 00")}))},
        {"PDU tag 30", withPdu(0x30, Join({ids, bindings}))},
        {"PDU tag 80", withPdu(0x80, Join({ids, bindings}))},
        {"PDU tag 20", withPdu(0x20, Join({ids, bindings}))},
        {"two integers", withPdu(0xA2, Join({Hex("02 01 01 02 01 00"), bindings}))},
        {"error status of two bytes", withPdu(0xA2, Join({Hex("02 01 01 02 02 00 00 02 01 00"), bindings}))},
        {"error index empty", withPdu(0xA2, Join({Hex("02 01 01 02 01 00 02 00"), bindings}))},
        {"request id not an integer", withPdu(0xA2, Join({Hex("04 01 01 02 01 00 02 01 00"), bindings}))},
        {"bindings not a sequence", withPdu(0xA2, Join({ids, Tlv(0x31, Binding(kOid, Hex("05 00")))}))},
        {"no bindings element", withPdu(0xA2, ids)},
        {"element after the bindings", withPdu(0xA2, Join({ids, bindings, Hex("05 00")}))},
        {"binding not a sequence", withBindings(Tlv(0x31, Join({Tlv(0x06, kOid), Hex("05 00")})))},
        {"identifier tag 04", withBindings(Tlv(0x30, Join({Tlv(0x04, kOid), Hex("05 00")})))},
        {"binding without value", withBindings(Tlv(0x30, Tlv(0x06, kOid)))},
        {"binding of three", withBindings(Tlv(0x30, Join({Tlv(0x06, kOid), Hex("05 00 05 00")})))},
        {"stray byte among bindings", withBindings(Join({Binding(kOid, Hex("05 00")), Hex("30")}))},
        {"multi-byte value tag", withBindings(Tlv(0x30, Join({Tlv(0x06, kOid), Hex("1F 01 00")})))},
        {"indefinite value length", withBindings(Tlv(0x30, Join({Tlv(0x06, kOid), Hex("04 80 00 00")})))},
        {"three length bytes", withBindings(Tlv(0x30, Join({Tlv(0x06, kOid), Hex("04 83 00 00 01 41")})))},
        // The value's length stays inside the packet but runs past its binding.
        {"value longer than its binding",
         withPdu(0xA2,
                 Join({ids, Tlv(0x30, Tlv(0x30, Join({Tlv(0x06, kOid), Hex("04 05 00 41")}))), Hex("42 43 44")}))},
        // The community's length runs into the PDU.
        {"community past its parent", message(Join({Hex("02 01 00 04 7F"), Tlv(0xA2, Join({ids, bindings}))}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vig::SnmpReply reply;
        EXPECT_FALSE(vig::DecodeSnmpReply(c.packet, reply));
        EXPECT_EQ(vig::ExtractPrinterReply(c.packet).outcome, SnmpReplyOutcome::DecodeFailed);
    }
}

TEST(SnmpPrinterReply, Outcomes)
{
    const Bytes good = Binding(kOid, Tlv(0x04, Hex("00 40 42 44 43")));
    struct Case {
        const char* what;
        ReplyParts parts;
        SnmpReplyOutcome outcome;
        Bytes bytes;
        std::uint8_t errorStatus;
    };
    // A nonzero error status or index decides first, even with a good binding. Then there must be
    // exactly one binding, and its value needs at least two bytes because the first is dropped: 07
    // 41 gives 41, while a lone 41 gives no reply. A value with tag 02 is taken like one with tag
    // 04.
    const Case cases[] = {
        {"one binding", {0, 0, {good}}, SnmpReplyOutcome::Reply, Hex("40 42 44 43"), 0},
        {"value of two bytes", {0, 0, {Binding(kOid, Tlv(0x04, Hex("07 41")))}}, SnmpReplyOutcome::Reply, Hex("41"), 0},
        {"value of another tag", {0, 0, {Binding(kOid, Tlv(0x02, Hex("01 02 03")))}}, SnmpReplyOutcome::Reply,
         Hex("02 03"), 0},
        {"value of one byte", {0, 0, {Binding(kOid, Tlv(0x04, Hex("41")))}}, SnmpReplyOutcome::NoReply, {}, 0},
        {"empty value", {0, 0, {Binding(kOid, Hex("05 00"))}}, SnmpReplyOutcome::NoReply, {}, 0},
        {"no binding", {0, 0, {}}, SnmpReplyOutcome::NoReply, {}, 0},
        {"two bindings", {0, 0, {good, good}}, SnmpReplyOutcome::NoReply, {}, 0},
        {"error status 2", {2, 0, {good}}, SnmpReplyOutcome::ErrorStatus, {}, 2},
        {"error index 1", {0, 1, {good}}, SnmpReplyOutcome::ErrorStatus, {}, 0},
        {"error status FF", {0xFF, 3, {good}}, SnmpReplyOutcome::ErrorStatus, {}, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const vig::SnmpPrinterReply result = vig::ExtractPrinterReply(Reply(c.parts));
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.bytes, c.bytes);
        EXPECT_EQ(result.decoded.errorStatus, c.errorStatus);
        // The decoded message stays filled when there is no usable answer, so two bindings are
        // still seen as two.
        EXPECT_EQ(result.decoded.bindings.size(), c.parts.bindings.size());
    }
}

TEST(PrintServerCheck, CmdListOffersD4)
{
    struct Case {
        std::u16string deviceId;
        bool d4;
    };
    // The list runs from the first CMD: to the next semicolon, and D4 may stand anywhere in it, in
    // capitals. The last row passes its length, 8, because a string built from the pointer alone
    // would end at the embedded zero.
    const Case cases[] = {
        {u"MFG:NORVA;CMD:ESCPL2,BDC,D4;MDL:PX-S100;CLS:PRINTER;", true},
        {u"CMD:D4;", true},
        {u"CMD:XD40;", true}, // contained anywhere in the list
        {u"MFG:X;CMD:ESCPL2,BDC;MDL:D4;", false},
        {u"MFG:X;MDL:PX-S100;", false},
        {u"", false},
        {u"CMD:D4", false}, // no ";" after the list: an empty list
        {u"CMD:;D4;", false},
        {u"CMD:D;4;", false},
        {u"cmd:D4;", false},
        {u"CMD:d4;", false},
        {u"CMD:BDC;CMD:D4;", false}, // only the first list counts
        {std::u16string(u"CMD:\0D4;", 8), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(vig::DeviceIdOffersD4(c.deviceId), c.d4);
    }
}
