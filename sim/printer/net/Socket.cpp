/*
 * Wraps TCP and UDP sockets of Winsock and POSIX behind one set of calls with time limits. Sockets
 * are made non-blocking, so an operation is tried first and, if it would block, waits in select
 * for a short slice before it tries again. Between slices the loops look at the deadline and,
 * where one is passed, at the stop flag, which lets another thread end a transfer. Platform error
 * codes are sorted into a few classes that decide between waiting on, a closed peer and failure.
 * On Windows a NetLibrary must exist before the first socket call.
 */
#include "Socket.h"

#include <algorithm>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#include <mswsock.h>
#else
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace vigsim::net {
namespace {

// Longest single wait in the deadline loops, and so roughly how long a set stop flag can go
// unnoticed.
constexpr int kSliceMs = 50;

#ifdef _WIN32
using Raw = SOCKET;
constexpr Raw kRawInvalid = INVALID_SOCKET;
int LastError() { return ::WSAGetLastError(); }
// A connect that has only started reports its own "in progress" code on POSIX, so that counts as
// waiting too.
bool WouldBlock(int error) { return error == WSAEWOULDBLOCK || error == WSAEINPROGRESS; }
bool IsReset(int error) { return error == WSAECONNRESET || error == WSAECONNABORTED || error == WSAESHUTDOWN; }
bool IsRefused(int error) { return error == WSAECONNREFUSED; }
int CloseRaw(Raw s) { return ::closesocket(s); }
bool SetNonBlocking(Raw s)
{
    u_long on = 1;
    return ::ioctlsocket(s, FIONBIO, &on) == 0;
}
int SendFlags() { return 0; }
#else
using Raw = int;
constexpr Raw kRawInvalid = -1;
int LastError() { return errno; }
bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINPROGRESS; }
bool IsReset(int error) { return error == ECONNRESET || error == EPIPE || error == ECONNABORTED; }
bool IsRefused(int error) { return error == ECONNREFUSED; }
int CloseRaw(Raw s) { return ::close(s); }
bool SetNonBlocking(Raw s)
{
    const int flags = ::fcntl(s, F_GETFL, 0);
    return flags >= 0 && ::fcntl(s, F_SETFL, flags | O_NONBLOCK) == 0;
}
// Without this flag, sending to a peer that has closed raises SIGPIPE, which by default ends the
// process; with it, send returns EPIPE.
int SendFlags() { return MSG_NOSIGNAL; }
#endif

// Nothing waiting on a non-blocking socket, or a datagram whose refusal came back: keep waiting.
bool DatagramNotYet(int error) { return WouldBlock(error) || IsReset(error) || IsRefused(error); }

Raw ToRaw(NativeSocket s) { return static_cast<Raw>(s); }
NativeSocket FromRaw(Raw s) { return s == kRawInvalid ? kNoSocket : static_cast<NativeSocket>(s); }

// Takes address and port in host byte order and converts both. Despite the name, it accepts
// addresses other than loopback.
sockaddr_in LoopbackAddress(std::uint32_t address, std::uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(address);
    return a;
}

enum class Ready { Yes, No, Failed };

// Waits up to waitMs until the socket can be read (or written, or has failed a connect).
Ready WaitFor(Raw s, bool write, int waitMs)
{
#ifndef _WIN32
    // A POSIX fd_set is a fixed bitmap, and FD_SET on a larger descriptor would write past its
    // end. Winsock stores a list of handles instead, so the value does not matter there.
    if (s >= FD_SETSIZE) return Ready::Failed;
#endif
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    // Winsock reports a failed connect in this third set and not as writable; without it, a
    // refused connection would look like a slow one until the deadline.
    fd_set failed;
    FD_ZERO(&failed);
    FD_SET(s, &failed);
    timeval tv{};
    tv.tv_sec = waitMs / 1000;
    tv.tv_usec = (waitMs % 1000) * 1000;
    const int n = ::select(static_cast<int>(s + 1), write ? nullptr : &set, write ? &set : nullptr, &failed, &tv);
    if (n < 0) return Ready::Failed;
    return n > 0 ? Ready::Yes : Ready::No;
}

// With 120 ms left this gives 50, with 30 left it gives 30. Less than a whole millisecond gives 0,
// which callers take as expired.
int MsUntil(Deadline deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, kSliceMs));
}

bool StopSet(const std::atomic<bool>* stop) { return stop != nullptr && stop->load(); }

} // namespace

NetLibrary::NetLibrary()
{
#ifdef _WIN32
    // Winsock stays loaded for the rest of the process once it was used: under Wine, a ws2_32.dll
    // unloaded with the library that used it and loaded again gives sockets that never connect.
    HMODULE winsock = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, L"ws2_32.dll", &winsock);
    WSADATA data;
    m_ready = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
#else
    m_ready = true;
#endif
}

NetLibrary::~NetLibrary()
{
#ifdef _WIN32
    // Winsock counts startups, so only one that succeeded is balanced by a cleanup.
    if (m_ready) ::WSACleanup();
#endif
}

Socket& Socket::operator=(Socket&& other) noexcept
{
    if (this != &other) {
        Close();
        m_socket = other.m_socket;
        // Emptying the source leaves one owner, so the handle is not closed twice.
        other.m_socket = kNoSocket;
    }
    return *this;
}

void Socket::Close() noexcept
{
    if (m_socket == kNoSocket) return;
    CloseRaw(ToRaw(m_socket));
    // Marks the object empty, so another Close does nothing and cannot hit a handle number the
    // system has since reused.
    m_socket = kNoSocket;
}

void Socket::Abort() noexcept
{
    if (m_socket == kNoSocket) return;
    linger l{};
    // Lingering for zero seconds makes close drop unsent data and send a reset, so the peer sees a
    // broken connection and not an orderly end.
    l.l_onoff = 1;
    l.l_linger = 0;
    ::setsockopt(ToRaw(m_socket), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&l), sizeof l);
    Close();
}

// On failure the result is an empty socket, error holds the text and boundPort keeps its old
// value.
Socket ListenLoopback(std::uint16_t port, std::uint16_t& boundPort, std::string& error)
{
    Socket s(FromRaw(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)));
    if (!s.Valid()) {
        error = "cannot create a socket (error " + std::to_string(LastError()) + ")";
        return {};
    }
#ifndef _WIN32
    // On POSIX this only lets the port be bound again while old connections linger; it never lets two
    // listeners share a port (on Windows it would, so it stays off there).
    const int on = 1;
    ::setsockopt(ToRaw(s.Get()), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
#endif
    const sockaddr_in address = LoopbackAddress(kLoopback, port);
    if (::bind(ToRaw(s.Get()), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = "cannot bind 127.0.0.1:" + std::to_string(port) + " (error " + std::to_string(LastError()) + ")";
        return {};
    }
    // The listener is non-blocking because a client can vanish between select and accept, and a
    // blocking accept would then hang.
    if (::listen(ToRaw(s.Get()), 16) != 0 || !SetNonBlocking(ToRaw(s.Get()))) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(port);
        return {};
    }
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    // Port 0 asks the system for a free port, so the real number has to be read back.
    if (::getsockname(ToRaw(s.Get()), reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
        error = "cannot read the bound port";
        return {};
    }
    boundPort = ntohs(bound.sin_port);
    return s;
}

Socket AcceptWithin(const Socket& listener, int waitMs)
{
    if (WaitFor(ToRaw(listener.Get()), false, waitMs) != Ready::Yes) return {};
    Socket s(FromRaw(::accept(ToRaw(listener.Get()), nullptr, nullptr)));
    // Set explicitly, because an accepted socket does not inherit this mode on every platform.
    if (s.Valid() && !SetNonBlocking(ToRaw(s.Get()))) return {};
    if (s.Valid()) {
        // Turns off Nagle's algorithm, so a small message is not held back until earlier data is
        // acknowledged.
        const int on = 1;
        ::setsockopt(ToRaw(s.Get()), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    }
    return s;
}

Socket ConnectTo(std::uint32_t address, std::uint16_t port, Deadline deadline, Connect& result)
{
    // Set first, so that the plain returns below mean Failed unless a more exact result has been
    // stored.
    result = Connect::Failed;
    Socket s(FromRaw(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)));
    if (!s.Valid() || !SetNonBlocking(ToRaw(s.Get()))) return {};
    const int on = 1;
    ::setsockopt(ToRaw(s.Get()), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    const sockaddr_in target = LoopbackAddress(address, port);
    // A non-blocking connect usually just starts, but it can also complete at once.
    if (::connect(ToRaw(s.Get()), reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
        result = Connect::Connected;
        return s;
    }
    const int error = LastError();
    if (IsRefused(error)) {
        result = Connect::Refused;
        return {};
    }
    if (!WouldBlock(error)) return {};
    for (;;) {
        const int wait = MsUntil(deadline);
        if (wait == 0) {
            result = Connect::TimedOut;
            return {};
        }
        const Ready ready = WaitFor(ToRaw(s.Get()), true, wait);
        if (ready == Ready::Failed) return {};
        if (ready == Ready::No) continue;
        // Readiness says only that the attempt is over. SO_ERROR tells how it ended, with 0 for
        // success.
        int soError = 0;
        socklen_t length = sizeof soError;
        ::getsockopt(ToRaw(s.Get()), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&soError), &length);
        if (soError == 0) {
            result = Connect::Connected;
            return s;
        }
        result = IsRefused(soError) ? Connect::Refused : Connect::Failed;
        return {};
    }
}

// Returns Done only when all bytes are handed to the system. On other results, part of them may
// already be sent, and how many is not reported. The deadline is looked at only when the socket
// cannot take more, so steady progress may run past it.
Io SendAll(const Socket& socket, std::span<const std::uint8_t> bytes, Deadline deadline, const std::atomic<bool>* stop)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (StopSet(stop)) return Io::Stopped;
        // Sending at most 1 MiB a call keeps the length within the int that the call takes,
        // whatever the span's size.
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - sent, 1 << 20);
        const auto n = ::send(ToRaw(socket.Get()), reinterpret_cast<const char*>(bytes.data() + sent),
                              static_cast<int>(chunk), SendFlags());
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        const int error = LastError();
        if (IsReset(error)) return Io::Closed;
        if (!WouldBlock(error)) return Io::Failed;
        const int wait = MsUntil(deadline);
        if (wait == 0) return Io::TimedOut;
        if (WaitFor(ToRaw(socket.Get()), true, wait) == Ready::Failed) return Io::Failed;
    }
    return Io::Done;
}

// Counterpart of SendAll: a peer that closes before the span is full gives Closed, even if some
// bytes have arrived. These stay in the buffer, but their number is not reported.
Io ReceiveExact(const Socket& socket, std::span<std::uint8_t> out, Deadline deadline, const std::atomic<bool>* stop)
{
    std::size_t got = 0;
    while (got < out.size()) {
        if (StopSet(stop)) return Io::Stopped;
        const std::size_t chunk = std::min<std::size_t>(out.size() - got, 1 << 20);
        const auto n = ::recv(ToRaw(socket.Get()), reinterpret_cast<char*>(out.data() + got), static_cast<int>(chunk), 0);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
            continue;
        }
        // For a stream, 0 bytes means the peer has ended its side; the requested length is above 0
        // here.
        if (n == 0) return Io::Closed;
        const int error = LastError();
        if (IsReset(error)) return Io::Closed;
        if (!WouldBlock(error)) return Io::Failed;
        const int wait = MsUntil(deadline);
        if (wait == 0) return Io::TimedOut;
        if (WaitFor(ToRaw(socket.Get()), false, wait) == Ready::Failed) return Io::Failed;
    }
    return Io::Done;
}

// Makes one wait and one read, and returns whatever has arrived, perhaps only part of a message.
Io ReceiveSome(const Socket& socket, std::span<std::uint8_t> out, int waitMs, std::size_t& count)
{
    count = 0;
    // Reading into an empty buffer would return 0 and be mistaken for a closed connection.
    if (out.empty()) return Io::Done;
    const Ready ready = WaitFor(ToRaw(socket.Get()), false, waitMs);
    if (ready == Ready::Failed) return Io::Failed;
    if (ready == Ready::No) return Io::TimedOut;
    const auto n = ::recv(ToRaw(socket.Get()), reinterpret_cast<char*>(out.data()), static_cast<int>(out.size()), 0);
    if (n > 0) {
        count = static_cast<std::size_t>(n);
        return Io::Done;
    }
    if (n == 0) return Io::Closed;
    const int error = LastError();
    if (IsReset(error)) return Io::Closed;
    // select can report a socket as readable and the read still find nothing; that counts as a
    // timeout, even if waitMs has not passed.
    return WouldBlock(error) ? Io::TimedOut : Io::Failed;
}

Socket BindUdpLoopback(std::uint16_t port, std::uint16_t& boundPort, std::string& error)
{
    Socket s(FromRaw(::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP)));
    if (!s.Valid() || !SetNonBlocking(ToRaw(s.Get()))) {
        error = "cannot create a UDP socket (error " + std::to_string(LastError()) + ")";
        return {};
    }
#ifdef _WIN32
    // Otherwise an answer sent to a peer that has gone makes the next receive fail.
#ifndef SIO_UDP_CONNRESET
#define SIO_UDP_CONNRESET _WSAIOW(IOC_VENDOR, 12)
#endif
    BOOL report = FALSE;
    DWORD returned = 0;
    ::WSAIoctl(ToRaw(s.Get()), SIO_UDP_CONNRESET, &report, sizeof report, nullptr, 0, &returned, nullptr, nullptr);
#endif
    const sockaddr_in address = LoopbackAddress(kLoopback, port);
    if (::bind(ToRaw(s.Get()), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = "cannot bind UDP 127.0.0.1:" + std::to_string(port) + " (error " + std::to_string(LastError()) + ")";
        return {};
    }
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    if (::getsockname(ToRaw(s.Get()), reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
        error = "cannot read the bound UDP port";
        return {};
    }
    boundPort = ntohs(bound.sin_port);
    return s;
}

Socket ConnectUdp(std::uint32_t address, std::uint16_t port)
{
    Socket s(FromRaw(::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP)));
    if (!s.Valid() || !SetNonBlocking(ToRaw(s.Get()))) return {};
    const sockaddr_in target = LoopbackAddress(address, port);
    // Connecting a UDP socket sends nothing. It fixes the peer, so sends need no address and
    // datagrams from others are not delivered.
    if (::connect(ToRaw(s.Get()), reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) return {};
    return s;
}

Io SendDatagram(const Socket& socket, std::span<const std::uint8_t> bytes, const Peer* to)
{
    if (bytes.size() > kMaxDatagram) return Io::Failed;
    const auto data = reinterpret_cast<const char*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    sockaddr_in target{};
    // Without a peer the socket must already be connected, as by ConnectUdp.
    if (to != nullptr) target = LoopbackAddress(to->address, to->port);
    const auto n = to != nullptr ? ::sendto(ToRaw(socket.Get()), data, size, SendFlags(),
                                            reinterpret_cast<const sockaddr*>(&target), sizeof target)
                                 : ::send(ToRaw(socket.Get()), data, size, SendFlags());
    if (n == size) return Io::Done;
    // A full send buffer or a refusal left over from an earlier datagram also counts as Done: the
    // datagram is treated as lost on the way, which UDP allows. Done is therefore no proof that it
    // was sent.
    return n < 0 && DatagramNotYet(LastError()) ? Io::Done : Io::Failed;
}

Io ReceiveDatagram(const Socket& socket, std::vector<std::uint8_t>& out, Deadline deadline,
                   const std::atomic<bool>* stop, Peer* from)
{
    // Room for the largest datagram is made beforehand, because bytes beyond the buffer are cut
    // off and cannot be read later.
    out.resize(kMaxDatagram);
    // Empties the buffer on each failing path, so the caller does not take its filler bytes for
    // data.
    const auto fail = [&out](Io io) {
        out.clear();
        return io;
    };
    for (;;) {
        if (StopSet(stop)) return fail(Io::Stopped);
        sockaddr_in sender{};
        socklen_t length = sizeof sender;
        const auto n = ::recvfrom(ToRaw(socket.Get()), reinterpret_cast<char*>(out.data()), static_cast<int>(out.size()),
                                  0, reinterpret_cast<sockaddr*>(&sender), &length);
        // Unlike in a stream, 0 is a valid result here: an empty datagram.
        if (n >= 0) {
            out.resize(static_cast<std::size_t>(n));
            if (from != nullptr) *from = Peer{ntohl(sender.sin_addr.s_addr), ntohs(sender.sin_port)};
            return Io::Done;
        }
        const int error = LastError();
        // A refusal reported here belongs to something sent earlier, so the loop goes on: a peer
        // that starts late can still be heard before the deadline.
        if (!DatagramNotYet(error)) return fail(Io::Failed);
        const int wait = MsUntil(deadline);
        if (wait == 0) return fail(Io::TimedOut);
        if (WaitFor(ToRaw(socket.Get()), false, wait) == Ready::Failed) return fail(Io::Failed);
    }
}

} // namespace vigsim::net
