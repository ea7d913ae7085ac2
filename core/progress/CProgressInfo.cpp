/*
 * Keeps a copy of one job record with its flags; SetProgressData and Clear replace the record as a
 * whole, and GetProgressData hands out a copy.
 */
#include "progress/CProgressInfo.h"

#include "trace/TraceScope.h"

namespace vig {

void CProgressInfo::SetProgressData(const JobRecord& record)
{
    TraceScope trace(L"CProgressInfo::SetProgressData");
    m_JobInfo = record;
    m_bValid = true;
    m_bFinished = false;
}

void CProgressInfo::MarkFinished()
{
    // The job id and the document stay, so the finished job can still be shown.
    m_JobInfo.dwProgressDone = 100;
    m_JobInfo.dwProgressTotal = 100;
    m_JobInfo.dwRemainTime = 0;
    m_bFinished = true;
}

void CProgressInfo::Clear()
{
    m_JobInfo = JobRecord{};
    m_bValid = false;
    m_bFinished = false;
}

bool CProgressInfo::GetProgressData(JobRecord& record, int force) const
{
    TraceScope trace(L"CProgressInfo::GetProgressData");
    if (m_bValid && (m_JobInfo.dwParam != 0 || force == 1)) {
        record = m_JobInfo;
        trace.Print(L"JobInfo Enable: Progressmeter %s\n", reinterpret_cast<const wchar_t*>(m_JobInfo.szDocument));
        return true;
    }
    // Zeroed so that a caller does not go on with an old job's data.
    record = JobRecord{};
    trace.Print(L"JobInfo Disable\n");
    return false;
}

} // namespace vig
