#include "api/PrintingJob.h"

#include "api/portable/JobAttributeBlock.h"
#include "comm/SehGuard.h"
#include "progress/CProgressMeter.h"
#include "progress/ReleasedMeters.h"
#include "trace/TraceScope.h"

#include <cstring>
#include <memory>
#include <new>

namespace vig {

namespace {

// A job's attribute block holds a small entry table and the entries' short texts; a size claimed
// beyond this is no block's.
constexpr DWORD kMaxJobAttributeBlockBytes = 1u << 20;

} // namespace

bool IsPrintingPortFile(const void* jobInfo, DWORD& jobId)
{
    jobId = 0;
    if (!jobInfo) return false;
    // The block is the caller's memory and its first word only a claim: both the word and the copy
    // are read under the guard, and a claim beyond any block's size is no block.
    DWORD totalSize = 0;
    if (!CallGuarded([&] {
             std::memcpy(&totalSize, jobInfo, sizeof totalSize);
             return 0;
         }).completed)
        return false;
    if (totalSize == 0 || totalSize > kMaxJobAttributeBlockBytes) return false;
    const std::unique_ptr<std::uint8_t[]> copy(new (std::nothrow) std::uint8_t[totalSize]);
    if (!copy) return false;
    if (!CallGuarded([&] {
             std::memcpy(copy.get(), jobInfo, totalSize);
             return 0;
         }).completed) {
        TraceScope trace(L"IsPrintingPortFile");
        trace.Print(L"Job block unreadable : %u\n", static_cast<unsigned>(totalSize));
        return false;
    }
    const PortFileJob job = ReadJobAttributeBlock(copy.get(), totalSize);
    jobId = job.jobId;
    return job.printsToPortFile;
}

bool WaitForPrintingCompletion(LPCWSTR printerName, LPCWSTR portName, DWORD jobId)
{
    TraceScope trace(L"WaitForPrintingCompletion");
    trace.Print(L"JobID : %08x\n", jobId);
    auto meter = std::make_unique<CProgressMeter>();
    if (meter->Initialize(printerName ? printerName : L"", portName ? portName : L"") < 0) return false;
    // No window shows this job: every wait reason is acknowledged at once.
    meter->SetSetting(CProgressMeter::kAutoClearFlag, static_cast<DWORD>(-1));
    meter->AddPMJob(jobId, 0);
    // Ownership of the meter moves away here, so its setting and its job must be in place before;
    // this function returns without waiting for the job.
    KeepUntilDone(std::move(meter));
    return true;
}

} // namespace vig
