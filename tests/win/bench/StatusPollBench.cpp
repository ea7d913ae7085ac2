// What one status poll of a monitoring session costs beyond the wire: PrGetStatus (through
// BDAPI.DLL, the communication library's stand-in, to the simulated printer on loopback) side by
// side with the bare round trip of the same request and reply over a socket of this program, and
// the communication library's own two BDGetStatus calls in between. Prints the medians and the
// ratios. Run by hand in a prefix with the simulated driver (README.md, "Benchmarks"); not a test.

#include "BdApiLibrary.h"
#include "ReferencePrinter.h"
#include "SimulatedPrinters.h"
#include "net/Socket.h"
#include "wire/SimWire.h"

#include <winsock2.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;
namespace wire = vigsim::wire;

constexpr DWORD kStatusChannel = 0x4;
constexpr char kPrinterNameA[] = "NORVA PX-S100";

// --- A tiny timing harness: each side runs in batches of about the same length, the sides take
// turns batch by batch (so a neighbour's load on a shared machine falls on all of them alike),
// and each side's figure is the median of its batches' times per operation.

struct Side {
    Side(const char* sideName, std::function<bool()> sideOperation)
        : name(sideName), operation(std::move(sideOperation))
    {
    }

    const char* name;
    std::function<bool()> operation; // false: the operation failed
    std::size_t perBatch = 1;
    std::vector<double> microseconds; // per operation, one entry per batch
};

// Runs `count` operations; the time per operation in microseconds, or a negative value on failure.
double RunBatch(Side& side, std::size_t count)
{
    const Clock::time_point start = Clock::now();
    for (std::size_t i = 0; i < count; ++i)
        if (!side.operation()) return -1;
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / static_cast<double>(count);
}

double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// False (with the side's name) when an operation failed.
bool Measure(std::vector<Side>& sides, int rounds, double batchMs, std::string& failed)
{
    for (Side& side : sides) {
        // Warm-up (connections made, code and caches warm), then the estimate for the batch size.
        const double estimate = RunBatch(side, 20) < 0 ? -1 : RunBatch(side, 20);
        if (estimate < 0) {
            failed = side.name;
            return false;
        }
        side.perBatch = std::max<std::size_t>(1, static_cast<std::size_t>(batchMs * 1000.0 / std::max(estimate, 0.01)));
    }
    for (int round = 0; round < rounds; ++round)
        for (Side& side : sides) {
            const double perOperation = RunBatch(side, side.perBatch);
            if (perOperation < 0) {
                failed = side.name;
                return false;
            }
            side.microseconds.push_back(perOperation);
        }
    return true;
}

// --- The monitoring session, through the library's exports as a printing-side program calls them.

struct Session {
    using StartFn = int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPVOID);
    using ChannelFn = int(WINAPI*)(LPDWORD);
    using StatusFn = int(WINAPI*)(int, LPDWORD, LPDWORD, LPDWORD, LPINT, LPINT);
    using EndFn = int(WINAPI*)();

    HMODULE module = nullptr;
    StartFn start = nullptr;
    ChannelFn channel = nullptr;
    StatusFn status = nullptr;
    EndFn end = nullptr;

    ~Session()
    {
        if (end) end();
        if (module) ::FreeLibrary(module);
    }

    template <typename T>
    void Resolve(const char* name, T& function)
    {
        function = reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
    }

    bool Open(std::string& error)
    {
        module = ::LoadLibraryW(VIGCORE_NAME);
        if (!module) {
            error = "the library cannot be loaded";
            return false;
        }
        Resolve("PrMonitoringStart", start);
        Resolve("PrGetChannel", channel);
        Resolve("PrGetStatus", status);
        EndFn ending = nullptr;
        Resolve("PrMonitoringEnd", ending);
        if (!start || !channel || !status || !ending) {
            error = "the library lacks a session export";
            return false;
        }
        if (start(nullptr, vigtest::kPrinter, vigtest::kDriver, vigtest::kPort, vigtest::kModel, nullptr, nullptr,
                  nullptr) != 0) {
            error = "PrMonitoringStart refused the reference printer (is the simulated driver installed?)";
            return false;
        }
        end = ending;
        DWORD number = 0;
        if (channel(&number) != 0 || number != kStatusChannel) {
            error = "PrGetChannel found no status channel 0x4";
            return false;
        }
        return true;
    }

    // One poll; true when it gave a status of the printer (result 1 with a real status number).
    bool Poll() const
    {
        DWORD popup = 0, sound = 0, printing = 0;
        int real = 0, simple = 0;
        return status(0, &popup, &sound, &printing, &real, &simple) == 1 && real > 0;
    }
};

// --- This program's own client of the simulator's wire format: blocking Winsock, one request at a
// time, exactly the frames the communication library's stand-in sends.

class RawClient {
public:
    RawClient() = default;
    ~RawClient()
    {
        if (m_socket != INVALID_SOCKET) ::closesocket(m_socket);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connect(std::uint16_t port, std::uint32_t channel, std::string& error)
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (m_socket == INVALID_SOCKET) {
            error = "no socket";
            return false;
        }
        // Small frames go out at once, as in the stand-in; a silent printer cannot hang the run.
        const BOOL on = TRUE;
        ::setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
        const DWORD waitMs = 5000;
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&waitMs), sizeof waitMs);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = ::htons(port);
        address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
        if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            error = "the printer's port does not answer";
            return false;
        }
        Bytes openPayload;
        wire::AppendLe32(openPayload, channel);
        if (!Exchange(wire::EncodeFrame(static_cast<std::uint8_t>(wire::Op::Open), openPayload)) ||
            m_outcome != wire::Outcome::Ok) {
            error = "the printer refused to open the channel";
            return false;
        }
        m_statusRequest = wire::EncodeFrame(static_cast<std::uint8_t>(wire::Op::Status), {});
        return true;
    }

    // One status request and its answer; the reply is Reply() afterwards.
    bool Status() { return Exchange(m_statusRequest) && m_outcome == wire::Outcome::Ok && !m_payload.empty(); }
    const Bytes& Reply() const { return m_payload; }

private:
    bool Exchange(const Bytes& request)
    {
        if (!SendAll(request)) return false;
        std::array<std::uint8_t, wire::kHeaderSize> header{};
        if (!ReceiveExact(header)) return false;
        const std::optional<wire::Header> decoded = wire::DecodeHeader(header);
        if (!decoded) return false;
        m_outcome = static_cast<wire::Outcome>(decoded->code);
        m_payload.resize(decoded->length); // keeps its capacity from poll to poll
        return ReceiveExact(m_payload);
    }

    bool SendAll(std::span<const std::uint8_t> bytes) const
    {
        while (!bytes.empty()) {
            const int n = ::send(m_socket, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), 0);
            if (n <= 0) return false;
            bytes = bytes.subspan(static_cast<std::size_t>(n));
        }
        return true;
    }

    bool ReceiveExact(std::span<std::uint8_t> out) const
    {
        while (!out.empty()) {
            const int n = ::recv(m_socket, reinterpret_cast<char*>(out.data()), static_cast<int>(out.size()), 0);
            if (n <= 0) return false;
            out = out.subspan(static_cast<std::size_t>(n));
        }
        return true;
    }

    SOCKET m_socket = INVALID_SOCKET;
    Bytes m_statusRequest;
    wire::Outcome m_outcome = wire::Outcome::Ok;
    Bytes m_payload;
};

int Fail(const std::string& what)
{
    std::fprintf(stderr, "status_poll_bench: %s\n", what.c_str());
    return 1;
}

int ArgumentOr(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == name) return std::max(1, std::atoi(argv[i + 1]));
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = ArgumentOr(argc, argv, "--rounds", 15);
    const int batchMs = ArgumentOr(argc, argv, "--batch-ms", 100);
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);

    vigsim::net::NetLibrary network;
    vigtest::SimulatedPrinters printers;
    std::string error;
    if (!network.Ready() || !printers.Start(error)) return Fail("the simulated printers did not start: " + error);

    Session session;
    if (!session.Open(error)) return Fail(error);

    vigsim::test::BdApiLibrary library;
    if (!library.Loaded() || library.BDInitialize() != 0) return Fail("BDAPI.DLL cannot be loaded");
    const int handle = library.BDOpenChannel(1, kPrinterNameA, kStatusChannel);
    if (handle <= 0) return Fail("BDOpenChannel: " + std::to_string(handle));
    std::vector<BYTE> libraryReply;

    RawClient raw;
    if (!raw.Connect(printers.Port("local"), kStatusChannel, error)) return Fail(error);

    // The same bytes on both roads, or the comparison means nothing.
    if (library.Status(handle, libraryReply) <= 0 || !raw.Status() ||
        !std::equal(libraryReply.begin(), libraryReply.end(), raw.Reply().begin(), raw.Reply().end()))
        return Fail("the library and the socket do not get the same status reply");
    if (!session.Poll()) return Fail("PrGetStatus gives no status of the printer");

    std::vector<Side> sides = {
        {"PrGetStatus (vigcore, BDAPI.DLL)", [&] { return session.Poll(); }},
        {"BDGetStatus x2 (BDAPI.DLL)", [&] { return library.Status(handle, libraryReply) > 0; }},
        {"raw round trip (own socket)", [&] { return raw.Status(); }},
    };
    std::string failed;
    if (!Measure(sides, rounds, batchMs, failed)) return Fail("an operation failed during the run: " + failed);

    std::printf("status poll of \"%s\", channel 0x%lx, reply of %zu bytes, %d rounds of about %d ms per side\n",
                kPrinterNameA, kStatusChannel, raw.Reply().size(), rounds, batchMs);
    for (const Side& side : sides)
        std::printf("  %-36s %9.1f us (median; batches of %zu)\n", side.name, Median(side.microseconds), side.perBatch);
    const double rawMedian = Median(sides[2].microseconds);
    if (rawMedian > 0) {
        std::printf("PrGetStatus / raw round trip: %.2f\n", Median(sides[0].microseconds) / rawMedian);
        std::printf("BDGetStatus x2 / raw round trip: %.2f\n", Median(sides[1].microseconds) / rawMedian);
    }
    library.BDCloseChannel(handle);
    library.BDRelease();
    return 0;
}
