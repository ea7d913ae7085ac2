#pragma once
// A network printer's SNMP agent on UDP 127.0.0.1, at the port number of its TCP port. One thread
// answers the datagrams in turn; a switched-off printer reads them and answers none.

#include "SimWorld.h"

#include "../net/Socket.h"

#include <random>
#include <string>
#include <thread>

namespace vigsim::printer {

class SnmpServer {
public:
    SnmpServer(SimWorld& world, std::size_t index, std::string name, net::Socket socket);
    ~SnmpServer();
    SnmpServer(const SnmpServer&) = delete;
    SnmpServer& operator=(const SnmpServer&) = delete;

private:
    void Run();
    void Answer(const std::vector<std::uint8_t>& datagram, const net::Peer& from);

    SimWorld& m_world;
    std::size_t m_index;
    std::string m_name;
    net::Socket m_socket;
    std::mt19937 m_random;
    std::thread m_thread;
};

} // namespace vigsim::printer
