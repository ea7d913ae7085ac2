#pragma once
// One TCP connection to a simulated printer, carrying one request at a time. Any failure ends the
// connection, so that a late answer can never be taken for the answer to a later request; the
// next request connects again.

#include "net/Socket.h"
#include "wire/Endpoint.h"
#include "wire/SimWire.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

namespace vigsim::bdapi {

struct LinkAnswer {
    int error = 0;  // 0, or a result of BdResults.h when no answer came
    wire::Outcome outcome = wire::Outcome::Ok;
    std::vector<std::uint8_t> payload;
};

class PrinterLink {
public:
    explicit PrinterLink(wire::Endpoint endpoint) : m_endpoint(endpoint) {}

    // Connects when not connected, sends the request and reads the answer, all before the
    // deadline; stop (may be null) ends the wait early with kNothingReceived.
    LinkAnswer Exchange(wire::Op op, std::span<const std::uint8_t> payload, net::Deadline deadline,
                        const std::atomic<bool>* stop);
    bool Connected() const { return m_socket.Valid(); }
    void Disconnect() { m_socket.Close(); }

private:
    LinkAnswer Fail(int error);

    wire::Endpoint m_endpoint;
    net::Socket m_socket;
};

} // namespace vigsim::bdapi
