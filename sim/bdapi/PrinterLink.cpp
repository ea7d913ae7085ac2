/*
 * Carries a request to the printer and reads its answer: a header of fixed size, then as many
 * bytes as the header tells. Connecting, sending and reading share one deadline. Every failure
 * leaves through Fail, which closes the socket, so the next Exchange starts on a new connection.
 */
#include "PrinterLink.h"

#include "BdResults.h"

#include <array>

namespace vigsim::bdapi {
namespace {

int IoError(net::Io io)
{
    switch (io) {
    case net::Io::TimedOut: return kTimedOut;
    // A stop may leave a frame half sent or half read, so it costs the connection like the other
    // failures.
    case net::Io::Stopped: return kNothingReceived;
    default: return kProtocol;
    }
}

} // namespace

LinkAnswer PrinterLink::Fail(int error)
{
    Disconnect();
    LinkAnswer answer;
    answer.error = error;
    return answer;
}

LinkAnswer PrinterLink::Exchange(wire::Op op, std::span<const std::uint8_t> payload, net::Deadline deadline,
                                 const std::atomic<bool>* stop)
{
    if (!m_socket.Valid()) {
        net::Connect result = net::Connect::Failed;
        m_socket = net::ConnectTo(m_endpoint.address, m_endpoint.port, deadline, result);
        if (result == net::Connect::Refused) return Fail(kUnreachable);
        if (result == net::Connect::TimedOut) return Fail(kTimedOut);
        // Other connect failures count as unreachable too.
        if (!m_socket.Valid()) return Fail(kUnreachable);
    }
    const std::vector<std::uint8_t> request = wire::EncodeFrame(static_cast<std::uint8_t>(op), payload);
    if (const net::Io io = net::SendAll(m_socket, request, deadline, stop); io != net::Io::Done) return Fail(IoError(io));

    std::array<std::uint8_t, wire::kHeaderSize> headerBytes{};
    if (const net::Io io = net::ReceiveExact(m_socket, headerBytes, deadline, stop); io != net::Io::Done)
        return Fail(IoError(io));
    const std::optional<wire::Header> header = wire::DecodeHeader(headerBytes);
    // A code above BadRequest is no known outcome and must not reach the cast below.
    if (!header || header->code > static_cast<std::uint8_t>(wire::Outcome::BadRequest)) return Fail(kProtocol);
    LinkAnswer answer;
    answer.outcome = static_cast<wire::Outcome>(header->code);
    answer.payload.resize(header->length);
    if (const net::Io io = net::ReceiveExact(m_socket, answer.payload, deadline, stop); io != net::Io::Done)
        return Fail(IoError(io));
    return answer;
}

} // namespace vigsim::bdapi
