#pragma once
// One connection to the simulated printers' control port (127.0.0.1): a command line goes out, the
// answer's lines come back up to "ok" or "error: ...".

#include "net/Socket.h"

#include <cstdint>
#include <string>

namespace vigsim {

class SimulatorControl {
public:
    // False with `error` set when nothing listens at the port within a few seconds.
    bool Connect(std::uint16_t port, std::string& error);
    // Sends `line`; true when the answer ended in "ok". `answer` gets every line of the answer.
    bool Command(const std::string& line, std::string& answer);

private:
    net::NetLibrary m_net;
    net::Socket m_socket;
    std::string m_pending;
};

} // namespace vigsim
