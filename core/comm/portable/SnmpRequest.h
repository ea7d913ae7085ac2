#pragma once
// SNMPv1 GetRequests that carry a remote-mode command in the object identifier of their one
// binding (request id 1, value NULL).
//
// Every length in these packets is a single byte. A length byte of 0x80 or more would be read as
// the BER long-form marker, so a command whose packet would need one is refused (empty result)
// rather than sent as a packet the printer misreads; the limits are the largest commands whose
// message length is still 0x7F or less.

#include "comm/portable/CommandBytes.h"
#include "comm/portable/SnmpSettings.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace vig {

inline constexpr std::size_t kMaxBerShortLength = 0x7F;
// The "D4" form is n + 47 bytes with a message length of n + 45.
inline constexpr std::size_t kMaxD4SuffixBytes = kMaxBerShortLength - 45;
// The older form is i + 50 bytes with a message length of i + 48.
inline constexpr std::size_t kMaxOlderFormCommandBytes = kMaxBerShortLength - 48;

// The "D4" form: object identifier 1.3.6.1.4.1.E.1.2.2.44.1.1.2.1 followed by `suffix`, the
// command bytes already escaped (SubIdentifierEscape.h). Empty when the suffix is longer than
// kMaxD4SuffixBytes or the enterprise number does not take two base-128 bytes.
CommandBytes MakeSnmpPacket(std::span<const std::uint8_t> suffix, const SnmpSettings& settings);

// "rj" in the "D4" form: the escaped command (RjCommand.h) as the suffix. Empty when it does not fit.
CommandBytes BuildNetWkRJcommandMibD4(std::uint32_t jobId, std::uint8_t jobNameType,
                                      std::span<const std::uint8_t> jobName, const SnmpSettings& settings);

// "rj" in the older form: object identifier 1.3.6.1.4.1.E.1.2.2.40.1.1.2, then 3 + (L + 10), 8, 0,
// L + 10 (L + 10 being the unescaped command length), then the escaped command of i bytes. Empty
// when i is longer than kMaxOlderFormCommandBytes or the enterprise number does not fit.
CommandBytes BuildNetWkRJcommand(std::uint32_t jobId, std::uint8_t jobNameType, std::span<const std::uint8_t> jobName,
                                 const SnmpSettings& settings);

} // namespace vig
