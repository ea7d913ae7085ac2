/*
 * Keeps the window's snapshot of the current print job in step with the meter. Each Follow pass
 * copies the meter's record, has DecideFollowing weigh it against the snapshot and the last
 * followed job, and applies the answer to the snapshot. Cancelling takes its job from that
 * snapshot and not from the meter, which may have moved on to another job. The permission to
 * cancel is a flag in the snapshot, and it is withdrawn before a cancel goes out.
 */
#include "window/CJobFollower.h"

#include "win/WinText.h"
#include "window/portable/JobFollowing.h"

#include <cstring>

namespace vig {

namespace {

constexpr DWORD kWindowCancelReason = 0x10000;

void TraceMeterJob(TraceScope& trace, bool found, const JobRecord& record)
{
    if (!found) {
        trace.Print(L"Progress Information : Not Found\n");
        return;
    }
    trace.Print(L"Progress Information : Found\n");
    trace.Print(L" dwJobId      : 0x%08x\n", record.dwJobId);
    trace.Print(L" dwParam      : 0x%08x\n", record.dwParam);
    trace.Print(L" szDocument[] : %s\n", ToWide(JobText(record.szDocument)).c_str());
    trace.Print(L" dwJobStatus  : 0x%08x\n", record.dwJobStatus);
    trace.Print(L" Job Progress : %d/%d\n", record.dwProgressDone, record.dwProgressTotal);
}

} // namespace

void CJobFollower::Follow(TraceScope& trace, InkCompanion& ink)
{
    // Taken before the switch below changes the snapshot, so the decision compares the old state
    // with the new record.
    const ShownJob shown{m_ProgressInfo.IsValid(), m_ProgressInfo.IsFinished(), m_ProgressInfo.IsJobCancelArmed(),
                         static_cast<std::uint32_t>(m_ProgressInfo.JobId())};
    JobRecord record{};
    const bool found = m_Meter.GetJobStatus(record);
    TraceMeterJob(trace, found, record);
    const FollowDecision decision = DecideFollowing(shown, {found, record.dwJobId, record.dwParam}, m_dwLastJobId);
    switch (decision.action) {
    case FollowAction::Take:
        m_ProgressInfo.SetProgressData(record);
        if (decision.armCancel) m_ProgressInfo.SetJobCancelArmed(true);
        break;
    case FollowAction::Empty:
        m_ProgressInfo.Clear();
        // Armed after Clear, so the flag stands whatever clearing does to it.
        m_ProgressInfo.SetJobCancelArmed(true);
        break;
    case FollowAction::FinishBeforeNext:
    case FollowAction::Finish:
        m_ProgressInfo.MarkFinished();
        break;
    }
    if (decision.inkMonitorClear != 0) {
        trace.Print(decision.inkMonitorClear == 1 ? L"InkMonitor Disable Clear 1\n" : L"InkMonitor Disable Clear 2\n");
        ink.ClearInkMonitorDisable();
    }
    // Kept outside the snapshot, so the id still serves the next decision after the snapshot was
    // emptied.
    if (decision.rememberJob) m_dwLastJobId = record.dwJobId;
}

void CJobFollower::CancelFollowedJob(bool evenInvalid)
{
    m_ProgressInfo.SetJobCancelArmed(false);
    CancelJob(FollowedJobId(evenInvalid));
}

DWORD CJobFollower::FollowedJobId(bool evenInvalid) const
{
    // Starts zeroed: a snapshot that fills in nothing gives job 0, which CancelJob does not pass
    // on to the meter.
    JobRecord record{};
    m_ProgressInfo.GetProgressData(record, evenInvalid ? 1 : 0);
    return record.dwJobId;
}

void CJobFollower::CancelJob(DWORD jobId)
{
    TraceScope trace(L"CDetail::CancelFollowedJob");
    m_ProgressInfo.SetJobCancelArmed(false);
    trace.Print(L"Job Cancel\n");
    trace.Print(L"  Job ID : 0x%08X\n", jobId);
    if (jobId != 0) m_Meter.CancelJob(jobId, kWindowCancelReason);
}

DWORD CJobFollower::JobToReset(TraceScope& trace, std::uint8_t (&hostBytes)[kJobHostInfoCopyBytes])
{
    JobRecord record{};
    // The 1 also accepts a snapshot that no longer counts as valid; only without a job id there is
    // the meter asked.
    if (m_ProgressInfo.GetProgressData(record, 1) && record.dwJobId != 0) {
        std::memcpy(hostBytes, &record.hostInfo, sizeof record.hostInfo);
        return record.dwJobId;
    }
    trace.Print(L"JobInfo from ProgressIFTask\n");
    const DWORD jobId = m_Meter.GetJobId(0);
    m_Meter.GetJobHostInfo(hostBytes);
    return jobId;
}

} // namespace vig
