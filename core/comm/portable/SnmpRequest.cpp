/*
 * Wraps a command in an SNMPv1 GetRequest by writing it into the object identifier.
 * WriteGetRequest works out the nested lengths from the inside out, then writes the packet once
 * from front to back. The two request forms differ in the identifier's tail and in what stands
 * between it and the command. A refusal is an empty result, which the "rj" builders pass on.
 */
#include "comm/portable/SnmpRequest.h"

#include "comm/portable/RjCommand.h"

#include <array>
#include <initializer_list>

namespace vig {
namespace {

constexpr std::uint8_t kSequence = 0x30;
constexpr std::uint8_t kGetRequest = 0xA0;

// The object-identifier bytes after the enterprise number: .1.2.2.44.1.1.2.1 ("D4") and
// .1.2.2.40.1.1.2 (older form).
constexpr std::array<std::uint8_t, 8> kD4Tail{0x01, 0x02, 0x02, 0x2C, 0x01, 0x01, 0x02, 0x01};
constexpr std::array<std::uint8_t, 7> kOlderTail{0x01, 0x02, 0x02, 0x28, 0x01, 0x01, 0x02};

// Writes a GetRequest whose object identifier is 1.3.6.1.4.1.E, then `tail`, then `extra` and
// `command`. The caller has checked that the identifier's length keeps every length byte at 0x7F
// or less.
CommandBytes WriteGetRequest(std::span<const std::uint8_t> tail, std::span<const std::uint8_t> extra,
                             std::span<const std::uint8_t> command, const SnmpSettings& settings)
{
    std::uint8_t e1 = 0;
    std::uint8_t e2 = 0;
    if (!EnterpriseSubIdentifiers(settings.enterpriseNumber, e1, e2)) return {};

    // The 7 is 2B 06 01 04 01 and the two enterprise bytes. A 5-byte suffix in the "D4" form gives
    // 7 + 8 + 5 = 20, then 24 for the binding, 26 for the list, 37 for the PDU and 50 for the
    // message.
    const std::size_t oid = 7 + tail.size() + extra.size() + command.size();
    const std::size_t binding = 2 + oid + 2;
    const std::size_t bindings = 2 + binding;
    const std::size_t pdu = 9 + 2 + bindings;
    const std::size_t message = 3 + 2 + kCommunityBytes + 2 + pdu;
    if (message > kMaxBerShortLength) return {};

    CommandBytes out;
    out.reserve(2 + message);
    auto put = [&out](std::initializer_list<std::uint8_t> bytes) { out.insert(out.end(), bytes); };
    auto len = [](std::size_t n) { return static_cast<std::uint8_t>(n); };
    put({kSequence, len(message)});
    put({0x02, 0x01, 0x00});
    put({0x04, static_cast<std::uint8_t>(kCommunityBytes)});
    out.insert(out.end(), settings.community.begin(), settings.community.end());
    put({kGetRequest, len(pdu)});
    put({0x02, 0x01, 0x01, 0x02, 0x01, 0x00, 0x02, 0x01, 0x00});
    put({kSequence, len(bindings), kSequence, len(binding)});
    // The identifier's first two numbers share one byte: 1 * 40 + 3 = 0x2B.
    put({0x06, len(oid), 0x2B, 0x06, 0x01, 0x04, 0x01, e1, e2});
    out.insert(out.end(), tail.begin(), tail.end());
    out.insert(out.end(), extra.begin(), extra.end());
    out.insert(out.end(), command.begin(), command.end());
    put({0x05, 0x00});
    return out;
}

} // namespace

CommandBytes MakeSnmpPacket(std::span<const std::uint8_t> suffix, const SnmpSettings& settings)
{
    if (suffix.size() > kMaxD4SuffixBytes) return {};
    return WriteGetRequest(kD4Tail, {}, suffix, settings);
}

CommandBytes BuildNetWkRJcommandMibD4(std::uint32_t jobId, std::uint8_t jobNameType,
                                      std::span<const std::uint8_t> jobName, const SnmpSettings& settings)
{
    const CommandBytes command = BuildEscapedRJcommand(jobId, jobNameType, jobName);
    // Without this test a refused command would go out as a well-formed packet with no command in
    // it.
    if (command.empty()) return {};
    return MakeSnmpPacket(command, settings);
}

CommandBytes BuildNetWkRJcommand(std::uint32_t jobId, std::uint8_t jobNameType, std::span<const std::uint8_t> jobName,
                                 const SnmpSettings& settings)
{
    const CommandBytes command = BuildEscapedRJcommand(jobId, jobNameType, jobName);
    if (command.empty() || command.size() > kMaxOlderFormCommandBytes) return {};
    // Both sub-identifiers below stay under 0x80 because i >= L + 10 and i <= 79.
    const std::size_t plainLength = kRjFixedBytes + jobName.size();
    // A name of 8 bytes gives 21, 8, 0, 18; the plain length is used, however many bytes escaping
    // adds.
    const std::array<std::uint8_t, 4> lengths{static_cast<std::uint8_t>(3 + plainLength), 0x08, 0x00,
                                              static_cast<std::uint8_t>(plainLength)};
    return WriteGetRequest(kOlderTail, lengths, command, settings);
}

} // namespace vig
