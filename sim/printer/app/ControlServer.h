#pragma once
// The control port: a line protocol on 127.0.0.1. Each command line is answered by its output
// lines, each indented by two blanks, and then one last line, "ok" or "error: ...". Each
// connection selects its own printer.

#include "Console.h"

#include "../net/Socket.h"

#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <thread>

namespace vigsim::printer {

class ControlServer {
public:
    ControlServer(SimWorld& world, Console& console) : m_world(world), m_console(console) {}
    ~ControlServer();
    ControlServer(const ControlServer&) = delete;
    ControlServer& operator=(const ControlServer&) = delete;

    bool Start(std::uint16_t port, std::uint16_t& boundPort, std::string& error);

private:
    struct Client {
        net::Socket socket;
        std::atomic<bool> done{false};
        std::thread thread;
    };

    void Run();
    void Serve(Client& client);
    bool Answer(Client& client, const ControlResult& result);

    SimWorld& m_world;
    Console& m_console;
    net::Socket m_listener;
    std::list<std::unique_ptr<Client>> m_clients;
    std::thread m_thread;
};

} // namespace vigsim::printer
