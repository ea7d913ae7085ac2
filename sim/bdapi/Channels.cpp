/*
 * Keeps the process-wide table of open channels and the network library they depend on, both tied
 * to a count of Initialize calls. Handles given out by Add lead to shared channels through Find
 * until Remove or the last Release takes them out. One mutex guards the table, the count and the
 * next handle, while each channel has its own mutex for its connections.
 */
#include "Channels.h"

#include "BdResults.h"

#include <limits>

namespace vigsim::bdapi {

Channels& Channels::Instance()
{
    static Channels channels;
    return channels;
}

int Channels::Initialize()
{
    std::lock_guard lock(m_mutex);
    // Only the first call starts the network. On failure the count stays 0, so a later call tries
    // again.
    if (m_initializeCount == 0) {
        m_network = std::make_unique<net::NetLibrary>();
        if (!m_network->Ready()) {
            m_network.reset();
            return kUnreachable;
        }
    }
    ++m_initializeCount;
    return kOk;
}

int Channels::Release()
{
    // The channels move here so that they are disconnected without holding the table's mutex,
    // which would block every other call meanwhile.
    std::map<int, std::shared_ptr<OpenChannel>> closing;
    {
        std::lock_guard lock(m_mutex);
        if (m_initializeCount == 0) return kNotInitialized;
        // After two Initialize calls, the first Release only lowers the count to 1 and closes
        // nothing.
        if (--m_initializeCount > 0) return kOk;
        closing.swap(m_open);
    }
    // Calls still running on these channels end at their time-out; their connections end here.
    for (auto& [handle, channel] : closing) {
        // The flags are set before waiting for the channel's mutex, which a running call may still
        // hold.
        channel->cancel = true;
        channel->closing = true;
        std::lock_guard lock(channel->mutex);
        channel->link.Disconnect();
        channel->datagrams.Close();
    }
    std::lock_guard lock(m_mutex);
    // The table was unlocked during closing, so another Initialize may have raised the count; its
    // network must then stay.
    if (m_initializeCount == 0) m_network.reset();
    return kOk;
}

bool Channels::Initialized()
{
    std::lock_guard lock(m_mutex);
    return m_initializeCount > 0;
}

int Channels::Add(std::shared_ptr<OpenChannel> channel)
{
    std::lock_guard lock(m_mutex);
    if (m_open.size() >= kMaxOpenChannels) return kTooManyChannels;
    // Handles are not reused soon, so a stale handle rarely reaches another caller's channel.
    while (m_open.count(m_nextHandle) != 0 || m_nextHandle <= 0)
        m_nextHandle = m_nextHandle == std::numeric_limits<int>::max() ? 1 : m_nextHandle + 1;
    const int handle = m_nextHandle;
    // Wrapping to 1 avoids signed overflow and keeps handles positive.
    m_nextHandle = m_nextHandle == std::numeric_limits<int>::max() ? 1 : m_nextHandle + 1;
    m_open.emplace(handle, std::move(channel));
    return handle;
}

// The caller shares ownership, so the channel outlives a Remove or Release that happens while it
// is in use.
std::shared_ptr<OpenChannel> Channels::Find(int handle)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_open.find(handle);
    return found == m_open.end() ? nullptr : found->second;
}

// Only takes the channel out of the table; disconnecting is left to the caller. A second call with
// the same handle gets null.
std::shared_ptr<OpenChannel> Channels::Remove(int handle)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_open.find(handle);
    if (found == m_open.end()) return nullptr;
    std::shared_ptr<OpenChannel> channel = std::move(found->second);
    m_open.erase(found);
    return channel;
}

} // namespace vigsim::bdapi
