#pragma once
// Serves one simulated printer on its loopback port: one thread accepts connections and follows
// the printer's power; each connection has a thread that answers its requests in turn. A network
// printer also answers SNMP on UDP at the same port number.

#include "SimWorld.h"
#include "SnmpServer.h"

#include "../net/Socket.h"

#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <thread>

namespace vigsim::printer {

class PrinterServer {
public:
    PrinterServer(SimWorld& world, std::size_t index);
    ~PrinterServer();
    PrinterServer(const PrinterServer&) = delete;
    PrinterServer& operator=(const PrinterServer&) = delete;

    // Binds the printer's port now (so a taken port is reported at once) and starts serving. Port 0
    // takes a port whose number is free for TCP and, for a network printer, UDP.
    bool Start(std::string& error);
    // Returns once the world is stopping and every connection has ended.
    void Join();

private:
    struct Connection {
        net::Socket socket;
        std::atomic<bool> stop{false};
        std::atomic<bool> done{false};
        std::thread thread;
    };

    void Run();
    bool Bind(bool network, std::string& error);
    bool Listen();
    void Accept();
    void Serve(Connection& connection, unsigned seed);
    void EndConnections();
    void Reap();

    SimWorld& m_world;
    std::size_t m_index;
    std::string m_name;
    std::uint16_t m_port = 0;
    net::Socket m_listener;
    bool m_listenFailureLogged = false;
    unsigned m_connectionCount = 0;
    std::list<std::unique_ptr<Connection>> m_connections;
    std::thread m_thread;
    std::unique_ptr<SnmpServer> m_snmp;
};

} // namespace vigsim::printer
