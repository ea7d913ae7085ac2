#pragma once
// Decoding of the SNMP reply that carries a printer's answer to a command. Every length in the
// reply is checked against the end of the element that holds it (BerElement.h).
//
// Accepted: a sequence (30) that fills the reply exactly, holding exactly an INTEGER of one byte
// (version), an OCTET STRING (community) and a PDU whose tag has the bits A0 set; the PDU holding
// exactly three one-byte INTEGERs (request id, error status, error index) and a sequence of
// bindings; each binding a sequence of exactly an OBJECT IDENTIFIER (06) and a value of any tag.
// Anything else, trailing bytes included, is a decoding failure.

#include <cstdint>
#include <span>
#include <vector>

namespace vig {

// The views point into the decoded reply and live as long as it does.
struct SnmpBinding {
    std::span<const std::uint8_t> objectId; // the identifier's content bytes
    std::uint8_t valueTag = 0;
    std::span<const std::uint8_t> value; // the value's content bytes
};

struct SnmpReply {
    std::uint8_t version = 0;
    std::span<const std::uint8_t> community;
    std::uint8_t pduTag = 0;
    std::uint8_t requestId = 0;
    std::uint8_t errorStatus = 0;
    std::uint8_t errorIndex = 0;
    std::vector<SnmpBinding> bindings;
};

// False on a decoding failure; `reply` is then left as it was.
bool DecodeSnmpReply(std::span<const std::uint8_t> packet, SnmpReply& reply);

} // namespace vig
