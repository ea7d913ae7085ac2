#include "Endpoint.h"

namespace vigsim::wire {
namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A decimal number of at most maxDigits digits and at most max.
std::optional<std::uint32_t> Decimal(std::string_view text, std::size_t maxDigits, std::uint32_t max)
{
    // The digit limit also prevents overflow: five digits reach 99999 at most, so the range can be
    // checked after the loop.
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (value > max) return std::nullopt;
    return value;
}

std::optional<std::uint32_t> DottedAddress(std::string_view text)
{
    if (text == "localhost") return 0x7F000001;
    std::uint32_t address = 0;
    for (int part = 0; part < 4; ++part) {
        const std::size_t dot = text.find('.');
        // The first three parts must be followed by a dot and the fourth must not, which refuses
        // both "127.0.0" and "127.0.0.1.1".
        if ((part < 3) == (dot == std::string_view::npos)) return std::nullopt;
        const std::optional<std::uint32_t> byte = Decimal(text.substr(0, dot), 3, 255);
        if (!byte) return std::nullopt;
        address = address << 8 | *byte;
        text.remove_prefix(dot == std::string_view::npos ? text.size() : dot + 1);
    }
    return address;
}

} // namespace

std::optional<Endpoint> ParseLoopbackEndpoint(std::string_view text)
{
    text = Trim(text);
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::optional<std::uint32_t> address = DottedAddress(text.substr(0, colon));
    const std::optional<std::uint32_t> port = Decimal(text.substr(colon + 1), 5, 65535);
    // The top byte alone decides loopback. Port 0 passes the decimal reader, so it is refused
    // here.
    if (!address || (*address >> 24) != 127 || !port || *port == 0) return std::nullopt;
    return Endpoint{*address, static_cast<std::uint16_t>(*port)};
}

std::string EndpointText(const Endpoint& endpoint)
{
    return std::to_string(endpoint.address >> 24) + "." + std::to_string((endpoint.address >> 16) & 0xFF) + "." +
           std::to_string((endpoint.address >> 8) & 0xFF) + "." + std::to_string(endpoint.address & 0xFF) + ":" +
           std::to_string(endpoint.port);
}

} // namespace vigsim::wire
