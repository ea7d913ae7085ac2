/*
 * Asks the Windows spooler about a printer's jobs: whether there is one, their IDs, a job's data
 * type, and whether a given job is still there. The queries that fetch data call twice, first for
 * the size and then for the contents, and refuse sizes above a limit before allocating. Two of
 * them go through replaceable function pointers; the ID and presence queries go straight to the
 * spooler. The printer handle stays the caller's.
 */
#include "status/SpoolerJobs.h"

#include "status/SpoolerJobsForTest.h"

#include <winspool.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace vig {
namespace {

// Null selects the real spooler query.
std::atomic<FirstJobQuery> g_firstJob{nullptr};
std::atomic<JobDataTypeQuery> g_dataType{nullptr};

// Job information has no fixed size (its strings follow it); the spooler says how much.
constexpr DWORD kMaxJobInfoBytes = 1u << 20;

JobQueryResult SpoolerFirstJob(HANDLE printer)
{
    DWORD needed = 0, returned = 0;
    // Success without a buffer means there was nothing to write, which is how an empty queue
    // normally answers.
    if (::EnumJobsW(printer, 0, 1, 2, nullptr, 0, &needed, &returned)) return returned ? JobQueryResult::HasJob
                                                                                       : JobQueryResult::NoJob;
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed == 0 || needed > kMaxJobInfoBytes)
        return JobQueryResult::Failed;
    std::vector<BYTE> info(needed);
    // The queue can grow between the two calls; if the buffer is then too small, the answer is
    // Failed, with no second try.
    if (!::EnumJobsW(printer, 0, 1, 2, info.data(), needed, &needed, &returned)) return JobQueryResult::Failed;
    return returned ? JobQueryResult::HasJob : JobQueryResult::NoJob;
}

bool SpoolerJobDataType(HANDLE printer, DWORD jobId, std::wstring& dataType)
{
    dataType.clear();
    DWORD needed = 0;
    ::GetJobW(printer, jobId, 1, nullptr, 0, &needed);
    if (needed < sizeof(JOB_INFO_1W) || needed > kMaxJobInfoBytes) return false;
    std::vector<BYTE> info(needed);
    if (!::GetJobW(printer, jobId, 1, info.data(), needed, &needed)) return false;
    JOB_INFO_1W job;
    std::memcpy(&job, info.data(), sizeof job);
    // A job without a data type is a successful answer with an empty text; false is kept for a job
    // that could not be read.
    if (!job.pDatatype) return true;
    // The string lies in the buffer the spooler filled; never read past its end.
    const BYTE* begin = reinterpret_cast<const BYTE*>(job.pDatatype);
    const BYTE* end = info.data() + info.size();
    if (begin < info.data() || begin >= end) return false;
    // Counts whole characters up to the buffer's end: 20 bytes left give 10, so the terminator
    // must lie at index 0 to 9 or the text is refused.
    const std::size_t maxChars = static_cast<std::size_t>(end - begin) / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < maxChars && job.pDatatype[length] != L'\0') ++length;
    if (length == maxChars) return false;
    dataType.assign(job.pDatatype, length);
    return true;
}

bool SpoolerJobIds(HANDLE printer, std::vector<DWORD>& jobIds)
{
    jobIds.clear();
    DWORD needed = 0, returned = 0;
    // The count 0xFFFFFFFF asks for all jobs. An empty queue succeeds here and returns true with
    // an empty list.
    if (::EnumJobsW(printer, 0, 0xFFFFFFFF, 2, nullptr, 0, &needed, &returned)) return true;
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed == 0 || needed > kMaxJobInfoBytes) return false;
    std::vector<BYTE> info(needed);
    if (!::EnumJobsW(printer, 0, 0xFFFFFFFF, 2, info.data(), needed, &needed, &returned)) return false;
    // The spooler's count is checked against the buffer it filled.
    if (returned > info.size() / sizeof(JOB_INFO_2W)) return false;
    for (DWORD i = 0; i < returned; ++i) {
        JOB_INFO_2W job;
        // The fixed structures stand in a row at the front of the buffer, with their strings
        // behind them. Copying each one out avoids reading a structure directly from a byte array.
        std::memcpy(&job, info.data() + i * sizeof job, sizeof job);
        jobIds.push_back(job.JobId);
    }
    return true;
}

} // namespace

bool QueryJobIds(HANDLE printer, std::vector<DWORD>& jobIds) { return SpoolerJobIds(printer, jobIds); }

JobQueryResult QueryFirstJob(HANDLE printer)
{
    const FirstJobQuery query = g_firstJob.load();
    return query ? query(printer) : SpoolerFirstJob(printer);
}

bool QueryJobDataType(HANDLE printer, DWORD jobId, std::wstring& dataType)
{
    const JobDataTypeQuery query = g_dataType.load();
    return query ? query(printer, jobId, dataType) : SpoolerJobDataType(printer, jobId, dataType);
}

JobPresence QueryJobPresence(HANDLE printer, DWORD jobId)
{
    JobPresence presence;
    ::SetLastError(ERROR_SUCCESS);
    ::GetJobW(printer, jobId, 1, nullptr, 0, &presence.dwNeeded);
    presence.dwLastError = ::GetLastError();
    // For a job that exists, the call without a buffer fails but reports a size above 0. A size of
    // 0 counts as gone whatever the error, and so does an invalid job ID, which the spooler
    // reports as an invalid parameter.
    presence.bGone = presence.dwNeeded == 0 || presence.dwLastError == ERROR_INVALID_PARAMETER;
    return presence;
}

// Passing null restores the spooler query. The two pointers are stored one after the other, so a
// query running meanwhile may see only the first change.
void SetSpoolerJobQueriesForTest(FirstJobQuery firstJob, JobDataTypeQuery dataType)
{
    g_firstJob.store(firstJob);
    g_dataType.store(dataType);
}

} // namespace vig
