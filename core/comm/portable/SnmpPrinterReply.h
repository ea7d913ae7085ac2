#pragma once
// What a printer's answer over the network channel is, taken out of its SNMP reply: a reply that
// decodes (SnmpReply.h) with error status and error index 0 and exactly one binding whose value
// has 2 or more bytes answers with the value's bytes after the first one; any other reply answers
// with no bytes. Trace lines are the caller's: everything they show is in the result.

#include "comm/portable/SnmpReply.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vig {

enum class SnmpReplyOutcome {
    DecodeFailed, // not a reply of the accepted form
    ErrorStatus,  // error status or error index not 0 (the caller keeps the error status)
    NoReply,      // not exactly one binding, or a value shorter than 2 bytes
    Reply,        // `bytes` holds the answer
};

struct SnmpPrinterReply {
    SnmpReplyOutcome outcome = SnmpReplyOutcome::DecodeFailed;
    // The decoded reply, for the caller's trace; empty on DecodeFailed. Views into the packet.
    SnmpReply decoded;
    // A copy, so it outlives the packet.
    std::vector<std::uint8_t> bytes;
};

SnmpPrinterReply ExtractPrinterReply(std::span<const std::uint8_t> packet);

} // namespace vig
