/*
 * Runs a worker thread that receives datagrams, has AnswerSnmp build each reply from the shared
 * printer state, then applies the transport faults. The world's mutex covers only reading the
 * printer and building the answer, so logging, delays and sending happen without it. The world's
 * stopping flag ends the loop and cuts a slow answer short.
 */
#include "SnmpServer.h"

#include "SnmpAgent.h"

namespace vigsim::printer {
namespace {

using namespace std::chrono_literals;

constexpr auto kReceiveSlice = 100ms;
constexpr std::size_t kGarbageBytes = 48;

} // namespace

// The seed depends only on the index (0 gives 104729, 1 gives 112648), so random bytes are
// repeatable and differ between printers.
SnmpServer::SnmpServer(SimWorld& world, std::size_t index, std::string name, net::Socket socket)
    : m_world(world), m_index(index), m_name(std::move(name)), m_socket(std::move(socket)),
      m_random(static_cast<unsigned>(index * 7919 + 104729))
{
    // Started in the body, when the members Run uses are already built.
    m_thread = std::thread([this] { Run(); });
}

SnmpServer::~SnmpServer()
{
    // The flag must be set before the join, or Run would not leave its loop.
    m_world.stopping = true;
    if (m_thread.joinable()) m_thread.join();
}

void SnmpServer::Run()
{
    std::vector<std::uint8_t> datagram;
    while (!m_world.stopping) {
        net::Peer from;
        const net::Io io = net::ReceiveDatagram(m_socket, datagram, net::DeadlineIn(kReceiveSlice), &m_world.stopping, &from);
        // A timeout just loops; the pause after a failure keeps a broken socket from spinning.
        if (io == net::Io::Done) Answer(datagram, from);
        else if (io == net::Io::Failed) SleepUnless(m_world.stopping, kReceiveSlice);
    }
}

void SnmpServer::Answer(const std::vector<std::uint8_t>& datagram, const net::Peer& from)
{
    FaultKind fault = FaultKind::None;
    std::uint32_t delayMs = 0;
    SnmpAnswer answer;
    {
        std::lock_guard lock(m_world.mutex);
        SimPrinter& printer = m_world.printers.printers[m_index];
        delayMs = printer.fault.delayMs;
        if (printer.powered) fault = TakeSnmpFault(printer.fault);
        answer = AnswerSnmp(printer, datagram, fault, m_random);
    }
    m_world.log.Request(m_name, answer.log);
    if (!answer.datagram) return;
    if (fault == FaultKind::NoReply || fault == FaultKind::Drop) {
        m_world.log.Request(m_name, "  fault " + std::string(FaultKindName(fault)) + ": no answer");
        return;
    }
    if (fault == FaultKind::Garbage) {
        std::vector<std::uint8_t> junk(kGarbageBytes);
        for (std::uint8_t& b : junk) b = static_cast<std::uint8_t>(m_random() & 0xFF);
        // '?' is 0x3F, not the SEQUENCE tag 0x30, so the junk cannot pass as an SNMP message.
        junk[0] = '?';
        m_world.log.Request(m_name, "  fault garbage: " + std::to_string(junk.size()) + " bytes that are no answer");
        answer.datagram = std::move(junk);
    }
    if (fault == FaultKind::Slow) {
        m_world.log.Request(m_name, "  fault slow: answering in " + std::to_string(delayMs) + " ms");
        if (!SleepUnless(m_world.stopping, std::chrono::milliseconds(delayMs))) return;
    }
    if (net::SendDatagram(m_socket, *answer.datagram, &from) != net::Io::Done)
        m_world.log.Request(m_name, "  the answer could not be sent");
}

} // namespace vigsim::printer
