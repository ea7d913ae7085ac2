/*
 * Talks to the control port as a client, one command at a time. Connect must succeed before
 * Command, which sends a line and then collects answer lines until one closes the answer. Bytes
 * received beyond a line stay in m_pending for the next search.
 */
#include "SimulatorControl.h"

#include <array>
#include <chrono>
#include <span>

namespace vigsim {

using namespace std::chrono_literals;

bool SimulatorControl::Connect(std::uint16_t port, std::string& error)
{
    if (!m_net.Ready()) {
        error = "the socket library did not start";
        return false;
    }
    net::Connect result = net::Connect::Failed;
    m_socket = net::ConnectTo(net::kLoopback, port, net::DeadlineIn(5s), result);
    if (result != net::Connect::Connected) {
        error = "nothing answers at the control port 127.0.0.1:" + std::to_string(port);
        return false;
    }
    return true;
}

// False means either an "error: " line or a failed send or receive; in the latter case answer
// holds only the lines read so far, perhaps none.
bool SimulatorControl::Command(const std::string& line, std::string& answer)
{
    answer.clear();
    const std::string request = line + "\n";
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(request.data()), request.size());
    if (net::SendAll(m_socket, bytes, net::DeadlineIn(10s), nullptr) != net::Io::Done) return false;
    for (;;) {
        const std::size_t end = m_pending.find('\n');
        if (end == std::string::npos) {
            std::array<std::uint8_t, 512> buffer{};
            std::size_t count = 0;
            // The limit holds for each receive, so an answer that keeps arriving may take longer
            // in total.
            if (net::ReceiveSome(m_socket, buffer, 30000, count) != net::Io::Done) return false;
            m_pending.append(reinterpret_cast<const char*>(buffer.data()), count);
            continue;
        }
        std::string got = m_pending.substr(0, end);
        m_pending.erase(0, end + 1);
        if (!got.empty() && got.back() == '\r') got.pop_back();
        answer += got + "\n";
        if (got == "ok") return true;
        if (got.rfind("error: ", 0) == 0) return false;
    }
}

} // namespace vigsim
