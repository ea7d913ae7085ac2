#pragma once
// A thin layer over POSIX sockets and Winsock for loopback TCP and UDP. Every socket is non-blocking; every
// wait is bounded by a deadline and checks an optional stop flag at least every 50 ms, so no caller
// can hang on a silent peer.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vigsim::net {

#ifdef _WIN32
using NativeSocket = std::uintptr_t;
inline constexpr NativeSocket kNoSocket = ~NativeSocket{0};
#else
using NativeSocket = int;
inline constexpr NativeSocket kNoSocket = -1;
#endif

using Clock = std::chrono::steady_clock;
using Deadline = Clock::time_point;

inline Deadline DeadlineIn(std::chrono::milliseconds wait) { return Clock::now() + wait; }

// Winsock's start-up and clean-up (nothing on POSIX). One per user of this layer.
class NetLibrary {
public:
    NetLibrary();
    ~NetLibrary();
    NetLibrary(const NetLibrary&) = delete;
    NetLibrary& operator=(const NetLibrary&) = delete;
    bool Ready() const noexcept { return m_ready; }

private:
    bool m_ready = false;
};

class Socket {
public:
    Socket() = default;
    explicit Socket(NativeSocket socket) noexcept : m_socket(socket) {}
    ~Socket() { Close(); }
    Socket(Socket&& other) noexcept : m_socket(other.m_socket) { other.m_socket = kNoSocket; }
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    bool Valid() const noexcept { return m_socket != kNoSocket; }
    NativeSocket Get() const noexcept { return m_socket; }
    void Close() noexcept;
    // Closes with a reset instead of an orderly end, so this side keeps no TIME_WAIT entry that
    // would stop a listener from binding the same port again.
    void Abort() noexcept;

private:
    NativeSocket m_socket = kNoSocket;
};

enum class Io {
    Done,
    TimedOut,
    Closed,   // the peer ended the connection (orderly or by reset)
    Failed,
    Stopped,  // the stop flag was set
};

inline constexpr std::uint32_t kLoopback = 0x7F000001;  // 127.0.0.1

// Listens on 127.0.0.1; port 0 takes any free port. boundPort receives the port in use.
Socket ListenLoopback(std::uint16_t port, std::uint16_t& boundPort, std::string& error);

// One waiting connection, taken within waitMs; an invalid socket when none came.
Socket AcceptWithin(const Socket& listener, int waitMs);

enum class Connect { Connected, Refused, TimedOut, Failed };
// address in host byte order.
Socket ConnectTo(std::uint32_t address, std::uint16_t port, Deadline deadline, Connect& result);

Io SendAll(const Socket& socket, std::span<const std::uint8_t> bytes, Deadline deadline,
           const std::atomic<bool>* stop);
Io ReceiveExact(const Socket& socket, std::span<std::uint8_t> out, Deadline deadline, const std::atomic<bool>* stop);
// Whatever has arrived, up to out.size() bytes, waiting at most waitMs for the first byte.
Io ReceiveSome(const Socket& socket, std::span<std::uint8_t> out, int waitMs, std::size_t& count);

// UDP. A datagram that finds nobody listening is lost, as on a network: the errors that some
// systems report for it later are not failures here.
struct Peer {
    std::uint32_t address = 0;  // host byte order
    std::uint16_t port = 0;
};

inline constexpr std::size_t kMaxDatagram = 65507;

// A UDP socket bound to 127.0.0.1; port 0 takes any free port.
Socket BindUdpLoopback(std::uint16_t port, std::uint16_t& boundPort, std::string& error);
// A UDP socket whose datagrams go to that endpoint, and which takes datagrams only from there.
Socket ConnectUdp(std::uint32_t address, std::uint16_t port);
// One datagram (at most kMaxDatagram bytes) to `to`, or to the connected endpoint when to is null.
Io SendDatagram(const Socket& socket, std::span<const std::uint8_t> bytes, const Peer* to);
// Waits until the deadline for one datagram; out gets its bytes and from (may be null) its sender.
Io ReceiveDatagram(const Socket& socket, std::vector<std::uint8_t>& out, Deadline deadline,
                   const std::atomic<bool>* stop, Peer* from);

} // namespace vigsim::net
