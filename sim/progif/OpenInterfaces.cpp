/*
 * Keeps the table of open handles and the Winsock object they share. One mutex guards table,
 * counter and network pointer, but not the requests made on an interface. Find hands out a shared
 * pointer, so an interface removed by another thread lives on until the call using it ends.
 */
#include "OpenInterfaces.h"

namespace vigsim::progif {

OpenInterfaces& OpenInterfaces::Instance()
{
    static OpenInterfaces instance;
    return instance;
}

std::shared_ptr<net::NetLibrary> OpenInterfaces::Network()
{
    std::lock_guard lock(m_mutex);
    std::shared_ptr<net::NetLibrary> network = m_network.lock();
    if (network == nullptr) {
        network = std::make_shared<net::NetLibrary>();
        m_network = network;
    }
    return network;
}

void* OpenInterfaces::Add(std::shared_ptr<OpenInterface> open)
{
    std::lock_guard lock(m_mutex);
    const std::uintptr_t handle = m_next;
    // Handles run 0x5100, 0x5104, 0x5108; Remove does not turn the counter back.
    m_next += 4;
    m_open.emplace(handle, std::move(open));
    return reinterpret_cast<void*>(handle);
}

std::shared_ptr<OpenInterface> OpenInterfaces::Find(void* handle)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_open.find(reinterpret_cast<std::uintptr_t>(handle));
    return found == m_open.end() ? nullptr : found->second;
}

std::shared_ptr<OpenInterface> OpenInterfaces::Remove(void* handle)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_open.find(reinterpret_cast<std::uintptr_t>(handle));
    if (found == m_open.end()) return nullptr;
    std::shared_ptr<OpenInterface> open = std::move(found->second);
    m_open.erase(found);
    return open;
}

} // namespace vigsim::progif
