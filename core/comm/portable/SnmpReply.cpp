/*
 * Decodes a packet from the outside in: the message, the PDU inside it, the binding list inside
 * that, then each binding. Each layer walks the content bytes of the element above with its own
 * Children cursor, so it reads nothing outside that element, and AtEnd after the last expected
 * child turns leftover bytes into a failure. The spans in the result point into the packet; only
 * the list that holds them is allocated.
 */
#include "comm/portable/SnmpReply.h"

#include "comm/portable/BerElement.h"

#include <cstddef>
#include <utility>

namespace vig {
namespace {

constexpr std::uint8_t kInteger = 0x02;
constexpr std::uint8_t kOctetString = 0x04;
constexpr std::uint8_t kObjectId = 0x06;
constexpr std::uint8_t kSequence = 0x30;
constexpr std::uint8_t kPduBits = 0xA0;

// Reads the children of one constructed element in order.
class Children {
public:
    explicit Children(std::span<const std::uint8_t> content) : m_Content(content) {}

    bool Next(BerElement& element) { return ReadBerElement(m_Content, m_nPos, element); }
    // An element with the wrong tag has already been passed when this answers false, so a caller
    // gives up and does not try another tag.
    bool Next(std::uint8_t tag, BerElement& element) { return Next(element) && element.tag == tag; }
    bool NextByteInteger(std::uint8_t& value)
    {
        BerElement element;
        // The content 05 gives 5; the two-byte content 00 05 is refused, although it is the same
        // number.
        if (!Next(kInteger, element) || element.content.size() != 1) return false;
        value = element.content[0];
        return true;
    }
    bool AtEnd() const { return m_nPos == m_Content.size(); }

private:
    std::span<const std::uint8_t> m_Content;
    std::size_t m_nPos = 0;
};

bool DecodeBinding(std::span<const std::uint8_t> content, SnmpBinding& binding)
{
    Children children(content);
    BerElement oid;
    BerElement value;
    if (!children.Next(kObjectId, oid) || !children.Next(value) || !children.AtEnd()) return false;
    binding.objectId = oid.content;
    binding.valueTag = value.tag;
    binding.value = value.content;
    return true;
}

bool DecodeBindings(std::span<const std::uint8_t> content, std::vector<SnmpBinding>& bindings)
{
    Children children(content);
    // An empty sequence makes no pass and succeeds with an empty list.
    while (!children.AtEnd()) {
        BerElement element;
        SnmpBinding binding;
        if (!children.Next(kSequence, element) || !DecodeBinding(element.content, binding)) return false;
        bindings.push_back(binding);
    }
    return true;
}

bool DecodePdu(std::span<const std::uint8_t> content, SnmpReply& reply)
{
    Children children(content);
    BerElement bindings;
    return children.NextByteInteger(reply.requestId) && children.NextByteInteger(reply.errorStatus) &&
           children.NextByteInteger(reply.errorIndex) && children.Next(kSequence, bindings) && children.AtEnd() &&
           DecodeBindings(bindings.content, reply.bindings);
}

} // namespace

bool DecodeSnmpReply(std::span<const std::uint8_t> packet, SnmpReply& reply)
{
    std::size_t pos = 0;
    BerElement message;
    if (!ReadBerElement(packet, pos, message) || message.tag != kSequence || pos != packet.size()) return false;

    // Filled apart from the caller's reply, because a failure can come after some bindings were
    // already added.
    SnmpReply decoded;
    Children children(message.content);
    BerElement community;
    BerElement pdu;
    // Both bits of A0 must be set: A2 & A0 is A0 and passes, 30 & A0 is 20 and does not.
    if (!children.NextByteInteger(decoded.version) || !children.Next(kOctetString, community) ||
        !children.Next(pdu) || (pdu.tag & kPduBits) != kPduBits || !children.AtEnd())
        return false;
    decoded.community = community.content;
    decoded.pduTag = pdu.tag;
    if (!DecodePdu(pdu.content, decoded)) return false;
    reply = std::move(decoded);
    return true;
}

} // namespace vig
