/*
 * Runs the accept loop of one printer and the request loop of each of its connections. Start binds
 * the port and then starts the thread in which Run follows the power state, accepts connections
 * and collects finished ones. Serve reads a header and its payload, lets HandleRequest work out
 * the answer under the world's lock, and sends or withholds it once the lock is released. The list
 * of connections belongs to the thread in Run, which deals with the connection threads through
 * their stop and done flags.
 */
#include "PrinterServer.h"

#include "RequestHandler.h"

#include <array>

namespace vigsim::printer {
namespace {

using namespace std::chrono_literals;

constexpr auto kPayloadWait = 5s;
constexpr auto kSendWait = 5s;
constexpr auto kIdleConnection = 24h;
constexpr std::size_t kGarbageBytes = 48;
constexpr int kPortAttempts = 20;

} // namespace

PrinterServer::PrinterServer(SimWorld& world, std::size_t index) : m_world(world), m_index(index)
{
    // The name is copied so that later log calls can use it without taking the lock.
    std::lock_guard lock(m_world.mutex);
    const SimPrinter& printer = m_world.printers.printers[m_index];
    m_name = printer.name;
    m_port = printer.port;
}

PrinterServer::~PrinterServer()
{
    // The flag belongs to the whole world, so destroying one server also ends the loops of the
    // others that share it. The join must come before the members go, because Run and Serve use
    // them.
    m_world.stopping = true;
    Join();
}

bool PrinterServer::Start(std::string& error)
{
    bool network = false;
    {
        std::lock_guard lock(m_world.mutex);
        network = m_world.printers.printers[m_index].network;
    }
    if (!Bind(network, error)) return false;
    {
        std::lock_guard lock(m_world.mutex);
        m_world.printers.printers[m_index].boundPort = m_port;
    }
    m_world.log.Event(m_name, "listening on 127.0.0.1:" + std::to_string(m_port) + (network ? " (TCP and UDP)" : ""));
    m_thread = std::thread([this] { Run(); });
    return true;
}

bool PrinterServer::Bind(bool network, std::string& error)
{
    // Ports tried before stay taken until the end, so that port 0 never hands out the same one again.
    std::vector<net::Socket> tried;
    // With port 0, TCP may get a number that is taken for UDP. The listener then moves to tried,
    // which keeps that number occupied, and the next round gets a different one. Keeping the bound
    // number in m_port also means that Listen asks for the same port after a power cycle.
    for (int attempt = 0;; ++attempt) {
        std::uint16_t bound = 0;
        m_listener = net::ListenLoopback(m_port, bound, error);
        if (!m_listener.Valid()) return false;
        if (!network) {
            m_port = bound;
            return true;
        }
        std::uint16_t udpPort = 0;
        net::Socket udp = net::BindUdpLoopback(bound, udpPort, error);
        if (udp.Valid()) {
            m_port = bound;
            m_snmp = std::make_unique<SnmpServer>(m_world, m_index, m_name, std::move(udp));
            return true;
        }
        // A fixed port has no alternative, so its first clash is final. With port 0 the attempts
        // count from 0 to 20, so the 21st clash gives up.
        if (m_port != 0 || attempt == kPortAttempts) {
            m_listener.Close();
            return false;
        }
        tried.push_back(std::move(m_listener));
    }
}

void PrinterServer::Join()
{
    if (m_thread.joinable()) m_thread.join();
}

void PrinterServer::Run()
{
    while (!m_world.stopping) {
        bool powered = false;
        {
            std::lock_guard lock(m_world.mutex);
            powered = m_world.printers.printers[m_index].powered;
        }
        // After a failed Listen the loop waits one second here and another 100 ms below; both
        // waits end early when the world stops.
        if (powered && !m_listener.Valid() && !Listen()) SleepUnless(m_world.stopping, 1s);
        if (!powered && m_listener.Valid()) {
            // The listener closes first, so no new connection can come in while the old ones are
            // joined. The lock must not be held during EndConnections: Serve takes the same lock,
            // and joining it from here would deadlock.
            m_listener.Close();
            EndConnections();
            std::lock_guard lock(m_world.mutex);
            m_world.printers.printers[m_index].boundPort = 0;
            m_world.log.Event(m_name, "switched off: not listening, connections ended");
        }
        if (m_listener.Valid()) Accept();
        else SleepUnless(m_world.stopping, 100ms);
        Reap();
    }
    m_listener.Close();
    EndConnections();
}

// Back on after being switched off: the same port again.
bool PrinterServer::Listen()
{
    std::string error;
    std::uint16_t bound = 0;
    m_listener = net::ListenLoopback(m_port, bound, error);
    if (!m_listener.Valid()) {
        // Logged once per series of failures; the next success rearms it.
        if (!m_listenFailureLogged) m_world.log.Event(m_name, error + "; trying again every second");
        m_listenFailureLogged = true;
        return false;
    }
    m_listenFailureLogged = false;
    {
        std::lock_guard lock(m_world.mutex);
        m_world.printers.printers[m_index].boundPort = bound;
    }
    m_world.log.Event(m_name, "switched on: listening on 127.0.0.1:" + std::to_string(bound));
    return true;
}

void PrinterServer::Accept()
{
    net::Socket socket = net::AcceptWithin(m_listener, 100);
    if (!socket.Valid()) return;
    auto connection = std::make_unique<Connection>();
    connection->socket = std::move(socket);
    // The reference stays good when the pointer moves into the list, since the Connection itself
    // stays where it is on the heap.
    Connection& c = *connection;
    // The seed depends only on the printer's index and the connection's number, so a rerun gives
    // the same random bytes. The third connection of printer 2 gets 2 * 7919 + 3 = 15841.
    const unsigned seed = static_cast<unsigned>(m_index * 7919 + ++m_connectionCount);
    c.thread = std::thread([this, &c, seed] { Serve(c, seed); });
    m_connections.push_back(std::move(connection));
}

void PrinterServer::Serve(Connection& connection, unsigned seed)
{
    Session session;
    std::mt19937 random(seed);
    net::Socket& socket = connection.socket;
    for (;;) {
        std::array<std::uint8_t, wire::kHeaderSize> headerBytes{};
        // An idle client may take up to a day to send its next header, but once that is in, the
        // payload must follow within kPayloadWait.
        if (net::ReceiveExact(socket, headerBytes, net::DeadlineIn(kIdleConnection), &connection.stop) != net::Io::Done)
            break;
        const std::optional<wire::Header> header = wire::DecodeHeader(headerBytes);
        if (!header) {
            m_world.log.Event(m_name, "received something that is no request; connection ended");
            break;
        }
        std::vector<std::uint8_t> payload(header->length);
        if (net::ReceiveExact(socket, payload, net::DeadlineIn(kPayloadWait), &connection.stop) != net::Io::Done) break;

        FaultKind fault = FaultKind::None;
        std::uint32_t delayMs = 0;
        Answer answer;
        {
            std::lock_guard lock(m_world.mutex);
            SimPrinter& printer = m_world.printers.printers[m_index];
            // Switched off a moment ago: the accepting thread has not ended this connection yet,
            // but a printer without power answers nothing.
            if (!printer.powered) break;
            // Copied under the lock, because the sleep that uses it comes after the lock is
            // released.
            delayMs = printer.fault.delayMs;
            // An unknown code does not reach TakeFault, so it leaves the printer's fault as it
            // was.
            if (wire::IsKnownOp(header->code)) fault = TakeFault(printer.fault, static_cast<wire::Op>(header->code));
            answer = HandleRequest(printer, session, header->code, payload, fault, random);
        }
        m_world.log.Request(m_name, answer.log);

        // The request has been carried out by now. The faults from here on affect just the answer:
        // a reply that Receive took from the queue is gone even if it is not sent.
        if (fault == FaultKind::NoReply) {
            m_world.log.Request(m_name, "  fault noreply: no answer");
            continue;
        }
        if (fault == FaultKind::Drop) {
            m_world.log.Request(m_name, "  fault drop: connection ended");
            break;
        }
        if (fault == FaultKind::Garbage) {
            std::vector<std::uint8_t> junk(kGarbageBytes);
            for (std::uint8_t& b : junk) b = static_cast<std::uint8_t>(random() & 0xFF);
            junk[0] = '?';
            m_world.log.Request(m_name, "  fault garbage: " + std::to_string(junk.size()) + " bytes that are no answer");
            if (net::SendAll(socket, junk, net::DeadlineIn(kSendWait), &connection.stop) != net::Io::Done) break;
            continue;
        }
        if (fault == FaultKind::Slow) {
            m_world.log.Request(m_name, "  fault slow: answering in " + std::to_string(delayMs) + " ms");
            if (!SleepUnless(connection.stop, std::chrono::milliseconds(delayMs))) break;
        }
        // Receive's wait happens here, without the lock, so other connections and printers carry
        // on. It adds to a slow fault: a delay of 2000 ms and a wait of 500 ms answer after 2500
        // ms.
        if (answer.waitMs > 0 && !SleepUnless(connection.stop, std::chrono::milliseconds(answer.waitMs))) break;
        const std::vector<std::uint8_t> frame = wire::EncodeFrame(static_cast<std::uint8_t>(answer.outcome), answer.payload);
        if (net::SendAll(socket, frame, net::DeadlineIn(kSendWait), &connection.stop) != net::Io::Done) break;
    }
    socket.Abort();
    // Set last, because Reap joins the thread as soon as it sees the flag and should not be held
    // up by it.
    connection.done = true;
}

void PrinterServer::EndConnections()
{
    // Every connection is told to stop before the first join, so they wind down side by side
    // instead of one after another.
    for (auto& connection : m_connections) connection->stop = true;
    for (auto& connection : m_connections)
        if (connection->thread.joinable()) connection->thread.join();
    m_connections.clear();
}

void PrinterServer::Reap()
{
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        // Joining just the finished threads keeps a live connection from blocking the accept loop.
        if ((*it)->done) {
            (*it)->thread.join();
            it = m_connections.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace vigsim::printer
