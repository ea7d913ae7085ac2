#pragma once
// The job the status window follows: its snapshot of the progress meter's current job (taken on the
// window's thread, so that the views never read the meter's record while its thread writes it), the
// last followed job, and cancelling it.

#include "progress/CProgressInfo.h"
#include "progress/CProgressMeter.h"
#include "trace/TraceScope.h"
#include "window/InkCompanion.h"

#include <cstdint>

namespace vig {

class CJobFollower {
public:
    explicit CJobFollower(CProgressMeter& meter) : m_Meter(meter) {}

    // The snapshot follows the meter's current job, traced into the progress pass's `trace`.
    void Follow(TraceScope& trace, InkCompanion& ink);
    // The snapshot when it is valid, else null: what the views and the layout decision get.
    const CProgressInfo* Shown() const { return m_ProgressInfo.IsValid() ? &m_ProgressInfo : nullptr; }
    const CProgressInfo& Snapshot() const { return m_ProgressInfo; }
    // The followed job may no longer be cancelled by the window.
    void Disarm() { m_ProgressInfo.SetJobCancelArmed(false); }
    // Cancels the job of the snapshot (reason 0x10000); with `evenInvalid` also a snapshot that no
    // longer counts as valid.
    void CancelFollowedJob(bool evenInvalid = false);
    // The job of the snapshot (0 for none), and cancelling a job taken from it before.
    DWORD FollowedJobId(bool evenInvalid = false) const;
    void CancelJob(DWORD jobId);
    // The job a reset asks for and its host information: the snapshot's, else the meter's current job.
    DWORD JobToReset(TraceScope& trace, std::uint8_t (&hostBytes)[kJobHostInfoCopyBytes]);

private:
    CProgressMeter& m_Meter;
    CProgressInfo m_ProgressInfo;
    DWORD m_dwLastJobId = 0; // the last followed job
};

} // namespace vig
