// Feeds arbitrary bytes to the SNMP reply decoding, and uses them as command bytes for the request
// builders, whose packets must decode again.
#include "comm/portable/RjCommand.h"
#include "comm/portable/SnmpPrinterReply.h"
#include "comm/portable/SnmpReply.h"
#include "comm/portable/SnmpRequest.h"
#include "comm/portable/SubIdentifierEscape.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

void Check(bool ok)
{
    if (!ok) std::abort();
}

// Proves that a decoded field is a view into the packet and does not run past its end.
void CheckInside(std::span<const std::uint8_t> part, std::span<const std::uint8_t> whole)
{
    // An empty span may carry any pointer, even null, so its position means nothing.
    if (part.empty()) return;
    // The addresses are compared as integers because ordering pointers into different arrays has
    // no specified result.
    const auto begin = reinterpret_cast<std::uintptr_t>(whole.data());
    const auto at = reinterpret_cast<std::uintptr_t>(part.data());
    // The first test keeps the subtraction from wrapping, and the size is held against the bytes
    // left, so no sum can overflow. In a packet of 10 bytes, a part of 3 at offset 8 fails because
    // only 2 remain.
    Check(at >= begin && at - begin <= whole.size() && part.size() <= whole.size() - (at - begin));
}

// Decodes the packet twice, directly and through ExtractPrinterReply, and requires both to agree
// on success, error fields and payload.
void CheckReply(std::span<const std::uint8_t> packet)
{
    vig::SnmpReply reply;
    const bool decoded = vig::DecodeSnmpReply(packet, reply);
    const vig::SnmpPrinterReply extracted = vig::ExtractPrinterReply(packet);
    Check(decoded == (extracted.outcome != vig::SnmpReplyOutcome::DecodeFailed));
    // After a failed decode the extracted result must hold nothing; the contents of the local
    // reply are not judged.
    if (!decoded) {
        Check(extracted.bytes.empty() && extracted.decoded.bindings.empty());
        return;
    }
    // The smallest binding is 30 04 06 00 05 00.
    Check(reply.bindings.size() <= packet.size() / 6);
    CheckInside(reply.community, packet);
    for (const vig::SnmpBinding& binding : reply.bindings) {
        CheckInside(binding.objectId, packet);
        CheckInside(binding.value, packet);
    }
    Check(extracted.decoded.errorStatus == reply.errorStatus && extracted.decoded.errorIndex == reply.errorIndex);
    // The Reply outcome demands both error fields at zero and exactly one binding. The payload is
    // the value without its first byte, so a value of 5 bytes yields 4, and a value of 1 byte
    // cannot count as a reply.
    if (extracted.outcome == vig::SnmpReplyOutcome::Reply) {
        Check(reply.errorStatus == 0 && reply.errorIndex == 0 && reply.bindings.size() == 1);
        const std::span<const std::uint8_t> value = reply.bindings.front().value;
        Check(value.size() >= 2 && extracted.bytes.size() == value.size() - 1);
        Check(std::equal(extracted.bytes.begin(), extracted.bytes.end(), value.begin() + 1));
    } else {
        Check(extracted.bytes.empty());
    }
}

// A built request holds only short lengths, fills its message and decodes with one binding whose
// identifier ends in the command.
void CheckRequest(const vig::CommandBytes& packet, const vig::CommandBytes& command)
{
    // An empty packet is a builder's refusal and passes here; callers that know the size limit
    // check the refusal themselves.
    if (packet.empty()) return;
    // The second byte is the outer length and counts what follows the two leading bytes: a packet
    // of 44 bytes must hold 42 there. The size test comes first so that this byte exists.
    Check(packet.size() >= 2 && packet[1] <= vig::kMaxBerShortLength && packet.size() == packet[1] + 2u);
    vig::SnmpReply reply;
    Check(vig::DecodeSnmpReply(packet, reply));
    // 0xA0 is the GetRequest tag and 0x05 is NULL, the value a request carries in place of data.
    Check(reply.pduTag == 0xA0 && reply.bindings.size() == 1 && reply.bindings[0].valueTag == 0x05);
    const std::span<const std::uint8_t> oid = reply.bindings[0].objectId;
    // The size test must come first, or stepping back from the end would leave the identifier.
    Check(oid.size() >= command.size() && std::equal(command.begin(), command.end(), oid.end() - command.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    CheckReply(input);

    const vig::SnmpSettings settings;
    const vig::CommandBytes escaped = vig::EscapeSubIdentifiers(input);
    // Escaping never shortens and at most doubles: 10 input bytes give 10 to 20.
    Check(escaped.size() >= size && escaped.size() <= 2 * size);
    const vig::CommandBytes d4 = vig::MakeSnmpPacket(escaped, settings);
    // The builder must refuse exactly the suffixes over the limit, neither more nor fewer.
    Check(d4.empty() == (escaped.size() > vig::kMaxD4SuffixBytes));
    CheckRequest(d4, escaped);

    // The first bytes as job id and type, the rest as the job name.
    if (size >= 5) {
        // The id is little-endian: 01 02 00 00 gives 513. Each byte is widened to unsigned first,
        // so shifting the top one by 24 cannot reach a sign bit.
        const std::uint32_t jobId = static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
                                    static_cast<std::uint32_t>(data[2]) << 16 |
                                    static_cast<std::uint32_t>(data[3]) << 24;
        // An input of exactly 5 bytes gives an empty name, which is also tried.
        const std::span<const std::uint8_t> name = input.subspan(5);
        const vig::CommandBytes rj = vig::BuildEscapedRJcommand(jobId, data[4], name);
        Check(rj.empty() == (name.size() > vig::kMaxRjJobNameBytes));
        if (rj.empty()) return 0;
        Check(rj.size() >= vig::kRjFixedBytes + name.size());
        // Both network forms must carry the same command at the end of their identifier.
        // CheckRequest lets an empty packet pass, so the older form's size limit is tested
        // separately below.
        CheckRequest(vig::BuildNetWkRJcommand(jobId, data[4], name, settings), rj);
        CheckRequest(vig::BuildNetWkRJcommandMibD4(jobId, data[4], name, settings), rj);
        Check(vig::BuildNetWkRJcommand(jobId, data[4], name, settings).empty() ==
              (rj.size() > vig::kMaxOlderFormCommandBytes));
    }
    return 0;
}
