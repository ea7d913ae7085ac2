#pragma once
// Channel 0x4 carries SNMP: BDSend sends the bytes as one UDP datagram to the printer's endpoint
// (the address and port of its TCP endpoint), and BDReceive waits for a datagram from there.

#include "net/Socket.h"
#include "wire/Endpoint.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

namespace vigsim::bdapi {

inline constexpr std::uint32_t kDatagramChannel = 0x4;

class DatagramLink {
public:
    explicit DatagramLink(wire::Endpoint endpoint) : m_endpoint(endpoint) {}

    // Drops datagrams that came too late for earlier requests, then sends bytes. kOk or a result
    // of BdResults.h.
    int Send(std::span<const std::uint8_t> bytes);
    // One datagram before the deadline; kNothingReceived when none came or stop was set.
    int Receive(std::vector<std::uint8_t>& out, net::Deadline deadline, const std::atomic<bool>* stop);
    void Close() { m_socket.Close(); }

private:
    bool Ready();

    wire::Endpoint m_endpoint;
    net::Socket m_socket;
};

} // namespace vigsim::bdapi
