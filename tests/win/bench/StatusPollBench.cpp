// What one status poll of a monitoring session costs beyond the wire: PrGetStatus (through
// BDAPI.DLL, the communication library's stand-in, to the simulated printer on loopback) side by
// side with the bare round trip of the same request and reply over a socket of this program, and
// the communication library's own two BDGetStatus calls in between. Prints the medians and the
// ratios. It then registers 15 other printers whose keys come before the printer's in its list,
// starts the session anew and measures the poll among the 16, against the poll among 1.
// Run by hand in a prefix with the simulated driver (README.md, "Benchmarks"); not a test.

#include "BdApiLibrary.h"
#include "BenchTiming.h"
#include "PrinterKeyValues.h"
#include "RawWireClient.h"
#include "ReferencePrinter.h"
#include "RegistryValues.h"
#include "SimulatedPrinters.h"
#include "net/Socket.h"
#include "wire/SimWire.h"

#include <winsock2.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace wire = vigsim::wire;

constexpr DWORD kStatusChannel = 0x4;
constexpr char kPrinterNameA[] = "NORVA PX-S100";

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

    // Ends the session and starts it again: nothing of the earlier one is remembered.
    bool Restart(std::string& error)
    {
        if (end) end();
        end = nullptr;
        if (start(nullptr, vigtest::kPrinter, vigtest::kDriver, vigtest::kPort, vigtest::kModel, nullptr, nullptr,
                  nullptr) != 0) {
            error = "PrMonitoringStart refused the reference printer the second time";
            return false;
        }
        Resolve("PrMonitoringEnd", end);
        DWORD number = 0;
        if (channel(&number) != 0 || number != kStatusChannel) {
            error = "PrGetChannel found no status channel 0x4 the second time";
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

// The status request on its own connection, with the status channel open.
class RawStatus {
public:
    bool Connect(std::uint16_t port, std::uint32_t channel, std::string& error)
    {
        if (!m_client.Connect(port, error)) return false;
        Bytes openPayload;
        wire::AppendLe32(openPayload, channel);
        if (!m_client.Exchange(wire::EncodeFrame(static_cast<std::uint8_t>(wire::Op::Open), openPayload)) ||
            m_client.Outcome() != wire::Outcome::Ok) {
            error = "the printer refused to open the channel";
            return false;
        }
        m_statusRequest = wire::EncodeFrame(static_cast<std::uint8_t>(wire::Op::Status), {});
        return true;
    }

    // One status request and its answer; the reply is Reply() afterwards.
    bool Status()
    {
        return m_client.Exchange(m_statusRequest) && m_client.Outcome() == wire::Outcome::Ok &&
               !m_client.Payload().empty();
    }
    const Bytes& Reply() const { return m_client.Payload(); }

private:
    vigbench::RawWireClient m_client;
    Bytes m_statusRequest;
};

// Other printers' keys in the local list, all enumerated before the reference printer's
// ("P" and 16 digits), removed again at the end.
class OtherPrinterKeys {
public:
    explicit OtherPrinterKeys(int count)
    {
        for (int i = 0; i < count; ++i) {
            const std::wstring number = std::to_wstring(100 + i).substr(1);
            m_keys.push_back(vigtest::MakePrinterKey(vigtest::kLocalList, (L"Bench" + number).c_str(),
                                                     (L"NORVA Bench Printer " + number).c_str()));
        }
    }
    ~OtherPrinterKeys()
    {
        for (const std::wstring& key : m_keys) vigtest::DeleteTree(key);
    }
    OtherPrinterKeys(const OtherPrinterKeys&) = delete;
    OtherPrinterKeys& operator=(const OtherPrinterKeys&) = delete;

    // True when every key was made and the list enumerates them before the printer's.
    bool AllBefore(const std::wstring& printerKey) const
    {
        const std::vector<std::wstring> names = vigtest::SubKeys(vigtest::kLocalList);
        const auto printer = std::find_if(names.begin(), names.end(), [&](const std::wstring& name) {
            return printerKey.size() > name.size() && printerKey.ends_with(L"\\" + name);
        });
        return std::distance(names.begin(), printer) >= static_cast<std::ptrdiff_t>(m_keys.size());
    }

private:
    std::vector<std::wstring> m_keys;
};

constexpr int kOtherPrinters = 15;

int Fail(const std::string& what)
{
    std::fprintf(stderr, "status_poll_bench: %s\n", what.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = vigbench::ArgumentOr(argc, argv, "--rounds", 15);
    const int batchMs = vigbench::ArgumentOr(argc, argv, "--batch-ms", 100);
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

    RawStatus raw;
    if (!raw.Connect(printers.Port("local"), kStatusChannel, error)) return Fail(error);

    // The same bytes on both roads, or the comparison means nothing.
    if (library.Status(handle, libraryReply) <= 0 || !raw.Status() ||
        !std::equal(libraryReply.begin(), libraryReply.end(), raw.Reply().begin(), raw.Reply().end()))
        return Fail("the library and the socket do not get the same status reply");
    if (!session.Poll()) return Fail("PrGetStatus gives no status of the printer");

    std::vector<vigbench::Side> sides = {
        {"PrGetStatus (vigcore, BDAPI.DLL)", [&] { return session.Poll(); }},
        {"BDGetStatus x2 (BDAPI.DLL)", [&] { return library.Status(handle, libraryReply) > 0; }},
        {"raw round trip (own socket)", [&] { return raw.Status(); }},
    };
    std::string failed;
    if (!vigbench::Measure(sides, rounds, batchMs, failed)) return Fail("an operation failed during the run: " + failed);

    std::printf("status poll of \"%s\", channel 0x%lx, reply of %zu bytes, %d rounds of about %d ms per side\n",
                kPrinterNameA, kStatusChannel, raw.Reply().size(), rounds, batchMs);
    vigbench::Report(sides);

    // The same poll with 15 other printers registered before this one, in a session started anew.
    const std::wstring printerKey = vigtest::PrinterKey();
    OtherPrinterKeys others(kOtherPrinters);
    if (printerKey.empty() || !others.AllBefore(printerKey))
        return Fail("the other printers' keys do not come before the printer's");
    if (!session.Restart(error)) return Fail(error);
    if (!session.Poll()) return Fail("PrGetStatus gives no status of the printer among 16");
    std::vector<vigbench::Side> among = {
        {"PrGetStatus among 16 printers", [&] { return session.Poll(); }},
        {"raw round trip (own socket), again", [&] { return raw.Status(); }},
    };
    if (!vigbench::Measure(among, rounds, batchMs, failed))
        return Fail("an operation failed during the run: " + failed);
    std::printf("\nthe same poll with %d other printers registered before it\n", kOtherPrinters);
    vigbench::Report(among);
    // Each poll against the bare round trip measured alongside it, so that a change of the
    // machine's load between the two measurements falls out.
    const double alone = vigbench::Median(sides.front().microseconds) / vigbench::Median(sides.back().microseconds);
    const double amongRatio =
        vigbench::Median(among.front().microseconds) / vigbench::Median(among.back().microseconds);
    if (alone > 0)
        std::printf("PrGetStatus among 16 printers / among 1 (each against its bare round trip): %.2f\n",
                    amongRatio / alone);

    library.BDCloseChannel(handle);
    library.BDRelease();
    return 0;
}
