/*
 * Accepts control connections on one thread and serves each on a thread of its own. Serve cuts the
 * received bytes into lines, hands each to the console and sends the answer before taking the
 * next, so answers keep the order of the commands. The world's stopping flag ends both loops;
 * their accepts and receives wait only briefly, so that the flag is noticed soon.
 */
#include "ControlServer.h"

#include <array>

namespace vigsim::printer {
namespace {

using namespace std::chrono_literals;

} // namespace

// Sets the flag itself, so the join does not depend on an earlier quit; when Start failed there is
// no thread to join.
ControlServer::~ControlServer()
{
    m_world.stopping = true;
    if (m_thread.joinable()) m_thread.join();
}

bool ControlServer::Start(std::uint16_t port, std::uint16_t& boundPort, std::string& error)
{
    m_listener = net::ListenLoopback(port, boundPort, error);
    if (!m_listener.Valid()) return false;
    m_world.log.Event("control", "listening on 127.0.0.1:" + std::to_string(boundPort));
    m_thread = std::thread([this] { Run(); });
    return true;
}

void ControlServer::Run()
{
    while (!m_world.stopping) {
        net::Socket socket = net::AcceptWithin(m_listener, 100);
        if (socket.Valid()) {
            auto client = std::make_unique<Client>();
            client->socket = std::move(socket);
            // The client lives on the heap, so this reference stays valid when the pointer moves
            // into the list.
            Client& c = *client;
            c.thread = std::thread([this, &c] { Serve(c); });
            m_clients.push_back(std::move(client));
        }
        // Only this thread touches m_clients, so the list needs no lock.
        for (auto it = m_clients.begin(); it != m_clients.end();) {
            if ((*it)->done) {
                (*it)->thread.join();
                it = m_clients.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& client : m_clients) client->thread.join();
    m_clients.clear();
    m_listener.Close();
}

void ControlServer::Serve(Client& client)
{
    ControlContext context;
    std::string pending;
    std::array<std::uint8_t, 1024> buffer{};
    bool open = true;
    while (open && !m_world.stopping) {
        std::size_t count = 0;
        const net::Io io = net::ReceiveSome(client.socket, buffer, 100, count);
        if (io == net::Io::TimedOut) continue;
        if (io != net::Io::Done) break;
        pending.append(reinterpret_cast<const char*>(buffer.data()), count);
        std::size_t end;
        while (open && (end = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const ControlResult result = m_console.Execute(context, line);
            // The wait comes before the answer, so the client reads "ok" only once the time is
            // over or the simulator stops.
            if (result.ok && result.waitMs > 0) SleepUnless(m_world.stopping, std::chrono::milliseconds(result.waitMs));
            open = Answer(client, result) && !result.quit;
        }
        // Limits what a client can pile up without sending a newline.
        if (pending.size() > kMaxControlLine) {
            ControlResult tooLong;
            tooLong.ok = false;
            tooLong.error = "line longer than " + std::to_string(kMaxControlLine) + " characters";
            Answer(client, tooLong);
            break;
        }
    }
    client.socket.Close();
    // Comes last: Run may then join this thread and free the client.
    client.done = true;
}

bool ControlServer::Answer(Client& client, const ControlResult& result)
{
    std::string text;
    // Output lines are indented, so none can be taken for the last line.
    for (const std::string& line : result.lines) text += "  " + line + "\n";
    text += result.ok ? "ok\n" : "error: " + result.error + "\n";
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return net::SendAll(client.socket, bytes, net::DeadlineIn(5s), nullptr) == net::Io::Done;
}

} // namespace vigsim::printer
