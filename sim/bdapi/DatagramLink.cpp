/*
 * Moves SNMP requests and replies over one UDP socket, opened by the first call that needs it and
 * again after a failure has closed it.
 */
#include "DatagramLink.h"

#include "BdResults.h"

namespace vigsim::bdapi {

bool DatagramLink::Ready()
{
    if (!m_socket.Valid()) m_socket = net::ConnectUdp(m_endpoint.address, m_endpoint.port);
    return m_socket.Valid();
}

int DatagramLink::Send(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > net::kMaxDatagram) return kBadArgument;
    if (!Ready()) return kProtocol;
    std::vector<std::uint8_t> late;
    // A deadline of now makes each read return at once, so the loop only empties what is already
    // queued.
    while (net::ReceiveDatagram(m_socket, late, net::Clock::now(), nullptr, nullptr) == net::Io::Done) {
    }
    if (net::SendDatagram(m_socket, bytes, nullptr) == net::Io::Done) return kOk;
    Close();
    return kProtocol;
}

int DatagramLink::Receive(std::vector<std::uint8_t>& out, net::Deadline deadline, const std::atomic<bool>* stop)
{
    if (!Ready()) return kProtocol;
    const net::Io io = net::ReceiveDatagram(m_socket, out, deadline, stop, nullptr);
    if (io == net::Io::Done) return kOk;
    // A time-out or a stop keeps the socket for the next call.
    if (io == net::Io::Failed) Close();
    return kNothingReceived;
}

} // namespace vigsim::bdapi
