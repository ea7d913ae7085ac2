#pragma once
// The library's state: how often it was initialised, and the open channels by handle.

#include "DatagramLink.h"
#include "PrinterLink.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace vigsim::bdapi {

inline constexpr std::size_t kMaxOpenChannels = 64;

// One open channel: its own connection to the printer, bound to the channel number. Channel 0x4
// also has a UDP socket for SNMP, made by the first BDSend.
struct OpenChannel {
    OpenChannel(wire::Endpoint endpoint, std::uint32_t number, std::uint32_t timeoutMs)
        : link(endpoint), datagrams(endpoint), channel(number), timeoutMs(timeoutMs)
    {
    }

    std::mutex mutex;  // one call at a time per handle
    PrinterLink link;
    DatagramLink datagrams;
    std::uint32_t channel;
    std::uint32_t timeoutMs;
    bool bound = false;                                   // the connection has opened the channel
    std::optional<std::vector<std::uint8_t>> status;     // fetched by a call without a buffer
    std::optional<std::vector<std::uint8_t>> received;   // the same for BDReceive
    std::atomic<bool> cancel{false};   // BDReceiveCancel: ends the wait of BDReceive
    std::atomic<bool> closing{false};  // BDCloseChannel, BDRelease: ends any wait
};

class Channels {
public:
    static Channels& Instance();

    int Initialize();
    int Release();
    bool Initialized();

    // A handle above 0, or kTooManyChannels.
    int Add(std::shared_ptr<OpenChannel> channel);
    std::shared_ptr<OpenChannel> Find(int handle);
    std::shared_ptr<OpenChannel> Remove(int handle);

private:
    std::mutex m_mutex;
    int m_initializeCount = 0;
    std::unique_ptr<net::NetLibrary> m_network;
    std::map<int, std::shared_ptr<OpenChannel>> m_open;
    int m_nextHandle = 1;
};

} // namespace vigsim::bdapi
