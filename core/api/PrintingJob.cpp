/*
 * Recognises a job that prints to a port file and hands it to a progress meter. IsPrintingPortFile
 * supplies the job id that WaitForPrintingCompletion then gives to the meter.
 */
#include "api/PrintingJob.h"

#include "api/portable/JobAttributeBlock.h"
#include "progress/CProgressMeter.h"
#include "progress/ReleasedMeters.h"
#include "trace/TraceScope.h"

#include <cstring>
#include <memory>
#include <new>

namespace vig {

bool IsPrintingPortFile(const void* jobInfo, DWORD& jobId)
{
    // Cleared first, so each early return leaves the id at 0.
    jobId = 0;
    if (!jobInfo) return false;
    DWORD totalSize = 0;
    // The size is copied out bytewise, so the caller's block need not be aligned for a DWORD.
    std::memcpy(&totalSize, jobInfo, sizeof totalSize);
    if (totalSize == 0) return false;
    const std::unique_ptr<std::uint8_t[]> copy(new (std::nothrow) std::uint8_t[totalSize]);
    if (!copy) return false;
    std::memcpy(copy.get(), jobInfo, totalSize);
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
