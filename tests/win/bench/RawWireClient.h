#pragma once
// The benchmarks' own client of the simulated printer's wire format: blocking Winsock, one request
// at a time, exactly the frames the simulated libraries send. The baseline every library call is
// measured against.

#include "wire/SimWire.h"

#include <winsock2.h>
#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vigbench {

class RawWireClient {
public:
    using Bytes = std::vector<std::uint8_t>;

    RawWireClient() = default;
    ~RawWireClient();
    RawWireClient(const RawWireClient&) = delete;
    RawWireClient& operator=(const RawWireClient&) = delete;

    bool Connect(std::uint16_t port, std::string& error);
    // Sends a frame made by wire::EncodeFrame and reads its answer: Outcome() and Payload() then.
    bool Exchange(const Bytes& request);
    vigsim::wire::Outcome Outcome() const { return m_outcome; }
    const Bytes& Payload() const { return m_payload; }

private:
    bool SendAll(std::span<const std::uint8_t> bytes) const;
    bool ReceiveExact(std::span<std::uint8_t> out) const;

    SOCKET m_socket = INVALID_SOCKET;
    vigsim::wire::Outcome m_outcome = vigsim::wire::Outcome::Ok;
    Bytes m_payload;
};

} // namespace vigbench
