/*
 * Connect makes the loopback socket that Exchange then uses for a whole request: send the frame,
 * read a header of fixed size, decode it, read as many payload bytes as it announces. SendAll and
 * ReceiveExact loop because TCP may pass on fewer bytes than asked. Winsock must be started before
 * Connect, and after a false return the stream may stand in the middle of a frame.
 */
#include "RawWireClient.h"

#include <array>
#include <optional>

namespace vigbench {

namespace wire = vigsim::wire;

RawWireClient::~RawWireClient()
{
    if (m_socket != INVALID_SOCKET) ::closesocket(m_socket);
}

bool RawWireClient::Connect(std::uint16_t port, std::string& error)
{
    m_socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (m_socket == INVALID_SOCKET) {
        error = "no socket";
        return false;
    }
    // Small frames go out at once, as in the simulated libraries; a silent printer cannot hang the run.
    const BOOL on = TRUE;
    ::setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    // The limit holds for each recv call, not for a whole answer, so a reply that trickles in can
    // take longer than 5 seconds.
    const DWORD waitMs = 5000;
    ::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&waitMs), sizeof waitMs);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = ::htons(port);
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = "the printer's port does not answer";
        return false;
    }
    return true;
}

bool RawWireClient::Exchange(const Bytes& request)
{
    if (!SendAll(request)) return false;
    std::array<std::uint8_t, wire::kHeaderSize> header{};
    if (!ReceiveExact(header)) return false;
    const std::optional<wire::Header> decoded = wire::DecodeHeader(header);
    if (!decoded) return false;
    m_outcome = static_cast<wire::Outcome>(decoded->code);
    m_payload.resize(decoded->length); // keeps its capacity from request to request
    return ReceiveExact(m_payload);
}

bool RawWireClient::SendAll(std::span<const std::uint8_t> bytes) const
{
    while (!bytes.empty()) {
        const int n = ::send(m_socket, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), 0);
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

bool RawWireClient::ReceiveExact(std::span<std::uint8_t> out) const
{
    while (!out.empty()) {
        const int n = ::recv(m_socket, reinterpret_cast<char*>(out.data()), static_cast<int>(out.size()), 0);
        // Zero means the peer closed the connection; a time-out comes as a negative result. An
        // empty span never gets here, so an answer without payload succeeds without a recv.
        if (n <= 0) return false;
        out = out.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace vigbench
