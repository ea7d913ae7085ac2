#pragma once
// Whether the job the printer reports is the job the window follows, before the window asks the
// printer to reset it: the job's host information from the progress interface (name length, name
// type, 32-byte job name) against the job name of the printer's status reply.

#include <cstddef>
#include <cstdint>
#include <span>

namespace vig {

inline constexpr std::size_t kHostInfoBytes = 34;
inline constexpr std::size_t kHostNameBytes = 32;
// The name type whose names are compared byte for byte over their length.
inline constexpr std::uint8_t kCountedNameType = 1;

struct HostInfo {
    std::uint8_t length = 0;
    std::uint8_t type = 0;
    std::span<const std::uint8_t> name; // the name bytes the reset command carries
};

// The host information of `bytes` (kHostInfoBytes of them); an empty name when the length is 0 or
// larger than the name field (such information is not valid).
HostInfo ReadHostInfo(std::span<const std::uint8_t> bytes) noexcept;

// Type 1: the first `length` bytes of both names are equal; other types: the names are equal up to
// their terminating zero. Neither name is read beyond its own span.
bool SameJobName(const HostInfo& host, std::span<const std::uint8_t> replyName) noexcept;

} // namespace vig
