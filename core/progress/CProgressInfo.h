#pragma once
// The status window's snapshot of the job it shows: a copy of the meter's record, taken on the
// window's thread, so that the views never read the meter's record while its thread writes it.

#include "progress/portable/JobRecord.h"

namespace vig {

class CProgressInfo {
public:
    // Stores the record as the shown job: valid, not finished.
    void SetProgressData(const JobRecord& record);
    // The record, when it is valid and its parameter word asks for the meter or `force` is 1;
    // otherwise a zeroed record and false.
    bool GetProgressData(JobRecord& record, int force) const;

    bool IsValid() const { return m_bValid; }
    void SetValid(bool valid) { m_bValid = valid; }
    bool IsFinished() const { return m_bFinished; }
    void SetFinished(bool finished) { m_bFinished = finished; }
    // The shown job is done: progress complete, no time left.
    void MarkFinished();
    // No job: invalid, not finished, a zeroed record.
    void Clear();
    const JobRecord& Record() const { return m_JobInfo; }
    // The job may be cancelled (set when a new job is shown, cleared by a cancel).
    bool IsJobCancelArmed() const { return m_bJobCancelArmed; }
    void SetJobCancelArmed(bool armed) { m_bJobCancelArmed = armed; }
    // 0 while no job was shown.
    unsigned long JobId() const { return m_JobInfo.dwJobId; }

private:
    JobRecord m_JobInfo{};
    bool m_bValid = false;
    bool m_bFinished = false;
    bool m_bJobCancelArmed = false;
};

} // namespace vig
