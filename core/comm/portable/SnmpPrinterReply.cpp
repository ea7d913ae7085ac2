/*
 * Decodes a printer's SNMP reply and sorts it into one of four outcomes, copying the answer out
 * only for the last.
 */
#include "comm/portable/SnmpPrinterReply.h"

namespace vig {

SnmpPrinterReply ExtractPrinterReply(std::span<const std::uint8_t> packet)
{
    SnmpPrinterReply result;
    if (!DecodeSnmpReply(packet, result.decoded)) return result;
    const SnmpReply& decoded = result.decoded;
    if (decoded.errorStatus != 0 || decoded.errorIndex != 0) {
        result.outcome = SnmpReplyOutcome::ErrorStatus;
        return result;
    }
    if (decoded.bindings.size() != 1 || decoded.bindings.front().value.size() < 2) {
        result.outcome = SnmpReplyOutcome::NoReply;
        return result;
    }
    // The size check above leaves at least one byte here: a value of 5 bytes answers with 4.
    const std::span<const std::uint8_t> answer = decoded.bindings.front().value.subspan(1);
    result.bytes.assign(answer.begin(), answer.end());
    result.outcome = SnmpReplyOutcome::Reply;
    return result;
}

} // namespace vig
