#include "api/PrintingJob.h"

#include "api/portable/JobAttributeBlock.h"
#include "trace/TraceScope.h"

#include <cstring>
#include <memory>
#include <new>

namespace vig {

bool IsPrintingPortFile(const void* jobInfo, DWORD& jobId)
{
    jobId = 0;
    if (!jobInfo) return false;
    DWORD totalSize = 0;
    std::memcpy(&totalSize, jobInfo, sizeof totalSize);
    if (totalSize == 0) return false;
    const std::unique_ptr<std::uint8_t[]> copy(new (std::nothrow) std::uint8_t[totalSize]);
    if (!copy) return false;
    std::memcpy(copy.get(), jobInfo, totalSize);
    const PortFileJob job = ReadJobAttributeBlock(copy.get(), totalSize);
    jobId = job.jobId;
    return job.printsToPortFile;
}

bool WaitForPrintingCompletion(LPCWSTR, LPCWSTR, DWORD jobId)
{
    TraceScope trace(L"WaitForPrintingCompletion");
    trace.Print(L"JobID : %08x\n", jobId);
    // The progress meter is not part of this library yet: it cannot be started.
    return false;
}

} // namespace vig
