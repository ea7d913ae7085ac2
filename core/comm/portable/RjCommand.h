#pragma once
// The printer reset command "rj": 72 6A, (L + 6) as 16-bit little-endian, 00, T, the job id least
// significant byte first, then the L job-name (host information) bytes; L + 10 bytes in all.

#include "comm/portable/CommandBytes.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace vig {

inline constexpr std::size_t kRjFixedBytes = 10;
// The 16-bit length field holds L + 6.
inline constexpr std::size_t kMaxRjJobNameBytes = 0xFFFF - 6;

// The command as local printers receive it; empty when the job name is longer than
// kMaxRjJobNameBytes.
CommandBytes BuildLocalRJcommand(std::uint32_t jobId, std::uint8_t jobNameType, std::span<const std::uint8_t> jobName);

// The command as object-identifier sub-identifiers for the network forms: the job-id and job-name
// bytes escaped (SubIdentifierEscape.h); "r", "j", the length bytes, 00 and T as they are, so a T of
// 0x80 or more goes out unescaped as the command format has it. Empty when the job name is too long.
CommandBytes BuildEscapedRJcommand(std::uint32_t jobId, std::uint8_t jobNameType,
                                   std::span<const std::uint8_t> jobName);

} // namespace vig
