// What one pass of the progress meter over a printing job costs beyond the wire: the meter's pass
// (host information, wait reasons and job status through PXPROG.DLL, the progress interface's
// stand-in, to the simulated printer on loopback) side by side with the bare round trips of the
// same seven requests over a socket of this program. Prints the medians and the ratio. Run by hand
// in a prefix with the simulated driver (README.md, "Benchmarks"); not a test.

#include "BenchTiming.h"
#include "RawWireClient.h"
#include "SimulatedPrinters.h"
#include "net/Socket.h"
#include "wire/JobWire.h"
#include "wire/SimWire.h"

#include "progress/CProgressMeter.h"
#include "progress/ProgressInterface.h"
#include "trace/TraceScope.h"

#include <winsock2.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace wire = vigsim::wire;

constexpr wchar_t kPrinter[] = L"NORVA PX-S100";
constexpr wchar_t kPort[] = L"USB001";
constexpr DWORD kSpoolerJobId = 1;

int Fail(const std::string& what)
{
    std::fprintf(stderr, "progress_pass_bench: %s\n", what.c_str());
    return 1;
}

// The requests of one pass over a running job with no wait reason and no command, in its order.
std::vector<std::vector<std::uint8_t>> PassRequests(std::uint32_t job)
{
    std::vector<std::vector<std::uint8_t>> frames;
    for (std::uint32_t item : {wire::kItemHost, wire::kItemWaitReason, wire::kItemPaperIds, wire::kItemSheets,
                               wire::kItemProgress, wire::kItemRemaining, wire::kItemStatus}) {
        wire::JobRequest request;
        request.action = wire::JobAction::Get;
        request.job = job;
        request.item = item;
        frames.push_back(wire::EncodeFrame(static_cast<std::uint8_t>(wire::Op::Job), wire::EncodeJobRequest(request)));
    }
    return frames;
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
    if (!printers.Control({"printer local", "job start id " + std::to_string(kSpoolerJobId) + " pages 100 remaining 300"}))
        return Fail("the simulated printer did not start the job");

    vig::CProgressMeter meter;
    if (meter.Initialize(kPrinter, kPort) != 1) return Fail("the meter cannot be initialised");
    vig::ProgressInterfaceRequest request;
    request.library = meter.LibraryName();
    request.printerName = kPrinter;
    request.startJobId = kSpoolerJobId;
    const std::unique_ptr<vig::IProgressInterface> nvma = vig::NVMA_Load(request);
    if (!nvma) return Fail("the progress interface cannot be loaded (is the simulated driver installed?)");
    DWORD jobId = kSpoolerJobId;
    const vig::NvmaHandle handle = nvma->Open(kPrinter, kPort, meter.InterfaceLevel(), &jobId);
    if (!handle) return Fail("the progress interface does not know the job");
    const DWORD job = nvma->GetCurrentJob(handle);
    vig::TraceScope trace(L"progress_pass_bench");

    vigbench::RawWireClient raw;
    if (!raw.Connect(printers.Port("local"), error)) return Fail(error);
    const std::vector<std::vector<std::uint8_t>> frames = PassRequests(job);
    const auto rawPass = [&] {
        for (const auto& frame : frames)
            if (!raw.Exchange(frame) || raw.Outcome() != wire::Outcome::Ok) return false;
        return true;
    };
    if (!rawPass()) return Fail("the printer does not answer the pass's requests");
    // A pass with everything read waits its long pause; a failed read makes it poll again soon.
    if (meter.ProgressPass(*nvma, handle, job, trace) != 1000) return Fail("the meter's pass fails");

    std::vector<vigbench::Side> sides = {
        {"meter pass (vigcore, PXPROG.DLL)", [&] { return meter.ProgressPass(*nvma, handle, job, trace) == 1000; }},
        {"7 raw round trips (own socket)", rawPass},
    };
    std::string failed;
    if (!vigbench::Measure(sides, rounds, batchMs, failed)) return Fail("an operation failed during the run: " + failed);
    std::printf("progress meter pass over job 0x%lx of \"NORVA PX-S100\", %zu requests, %d rounds of about %d ms "
                "per side\n",
                static_cast<unsigned long>(job), frames.size(), rounds, batchMs);
    vigbench::Report(sides);
    nvma->Close(handle);
    return 0;
}
