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

bool CProgressInfo::GetProgressData(JobRecord& record, int force) const
{
    TraceScope trace(L"CProgressInfo::GetProgressData");
    if (m_bValid && (m_JobInfo.dwParam != 0 || force == 1)) {
        record = m_JobInfo;
        trace.Print(L"JobInfo Enable: Progressmeter %s\n", reinterpret_cast<const wchar_t*>(m_JobInfo.szDocument));
        return true;
    }
    record = JobRecord{};
    trace.Print(L"JobInfo Disable\n");
    return false;
}

} // namespace vig
