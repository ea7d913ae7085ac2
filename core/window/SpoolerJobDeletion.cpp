/*
 * Cancels the spooler jobs of one printer that also stand in the meter's list. Each round reads
 * the spooler's job ids afresh, picks the first that the meter knows too, asks the spooler to
 * delete it and drops it from the meter. The loop ends when no common job is found, when the
 * spooler's list is empty or cannot be read, or when the rounds are used up.
 */
#include "window/SpoolerJobDeletion.h"

#include "progress/CProgressMeter.h"
#include "status/SpoolerJobs.h"
#include "trace/TraceScope.h"
#include "win/Handles.h"

#include <winspool.h>

#include <vector>

namespace vig {

namespace {

// The first spooler job that the meter lists; false for none.
bool FindFollowedJob(const std::vector<DWORD>& spooled, CProgressMeter& meter, DWORD& jobId, TraceScope& trace)
{
    const int count = meter.GetJobCount();
    trace.Print(L"Max Job Num: %d\n", count);
    // The spooler's order decides: with 5, 7 in the spooler and 7, 5 in the meter, job 5 is found
    // first.
    for (DWORD spoolerJob : spooled) {
        for (int i = 0; i < count; ++i) {
            const DWORD listed = meter.GetJobId(i);
            trace.Print(L"Del Job ID : %d\n", static_cast<int>(listed));
            // A listed id of 0 counts as no job and is passed over.
            if (listed != 0 && listed == spoolerJob) {
                jobId = listed;
                return true;
            }
        }
    }
    return false;
}

} // namespace

int DeleteFollowedSpoolerJobs(const std::wstring& printerName, CProgressMeter& meter)
{
    TraceScope trace(L"CDetail::DeleteSpoolerJobs");
    // Administer access is asked for at opening, so an account without it ends with 0 here, before
    // any list is touched.
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE | PRINTER_ACCESS_ADMINISTER};
    HANDLE handle = nullptr;
    if (printerName.empty() || !::OpenPrinterW(const_cast<LPWSTR>(printerName.c_str()), &handle, &defaults))
        return 0;
    const UniquePrinter printer(handle);
    trace.Print(L"OpenPrinter Success\n");
    int deleted = 0;
    // Each deletion changes both lists: look again after each one. The meter's list bounds the rounds.
    for (int round = meter.GetJobCount(); round > 0 && meter.GetJobCount() > 0; --round) {
        std::vector<DWORD> spooled;
        if (!QueryJobIds(printer.Get(), spooled) || spooled.empty()) break;
        trace.Print(L"Job info is found\n");
        trace.Print(L"Job Info Num : %d\n", static_cast<int>(spooled.size()));
        DWORD jobId = 0;
        if (!FindFollowedJob(spooled, meter, jobId, trace)) break;
        trace.Print(L"Del Spooler Job\n");
        ::SetJobW(printer.Get(), jobId, 0, nullptr, JOB_CONTROL_DELETE);
        meter.RemovePMJob(jobId);
        ++deleted;
    }
    return deleted;
}

} // namespace vig
