#pragma once
// The open handles of the progress interface: each is one connection to the simulated printer
// that NVMA_Open mapped, with the call time-out of the mapping file at that moment, and the last
// answer to each question it asked. Handles are numbers handed out once, so a closed handle never
// comes back to life as another one.

#include "PrinterLink.h"

#include "net/Socket.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

namespace vigsim::progif {

struct OpenInterface {
    OpenInterface(std::shared_ptr<net::NetLibrary> network, wire::Endpoint endpoint, std::uint32_t timeoutMs)
        : network(std::move(network)), link(endpoint), timeoutMs(timeoutMs)
    {
    }

    std::shared_ptr<net::NetLibrary> network; // first: it outlives the connection
    std::mutex mutex;                         // one request at a time per handle
    bdapi::PrinterLink link;
    std::uint32_t timeoutMs;
    // The last answer to each question (action, job, item), under `mutex`: what the host side
    // still knows of its jobs while the printer is switched off.
    std::map<std::tuple<std::uint8_t, std::uint32_t, std::uint32_t>, std::vector<std::uint8_t>> lastAnswers;
};

class OpenInterfaces {
public:
    static OpenInterfaces& Instance();

    // Winsock, started for the first interface and ended with the last.
    std::shared_ptr<net::NetLibrary> Network();
    void* Add(std::shared_ptr<OpenInterface> open);
    std::shared_ptr<OpenInterface> Find(void* handle);
    std::shared_ptr<OpenInterface> Remove(void* handle);

private:
    std::mutex m_mutex;
    std::weak_ptr<net::NetLibrary> m_network;
    std::map<std::uintptr_t, std::shared_ptr<OpenInterface>> m_open;
    std::uintptr_t m_next = 0x5100;
};

} // namespace vigsim::progif
