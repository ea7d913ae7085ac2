#pragma once
// Where a simulated printer listens, as the communication library's mapping file writes it:
// "127.0.0.1:9101". Only loopback addresses (127.x.y.z, or "localhost") are accepted, so nothing
// ever leaves the machine.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vigsim::wire {

struct Endpoint {
    std::uint32_t address = 0;  // host byte order
    std::uint16_t port = 0;     // 1..65535

    bool operator==(const Endpoint&) const = default;
};

std::optional<Endpoint> ParseLoopbackEndpoint(std::string_view text);
std::string EndpointText(const Endpoint& endpoint);

} // namespace vigsim::wire
