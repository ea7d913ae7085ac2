/*
 * Decides from its arguments alone and changes nothing; the caller carries out the returned
 * action.
 */
#include "window/portable/JobFollowing.h"

namespace vig {

FollowDecision DecideFollowing(const ShownJob& shown, const MeterJob& meter, std::uint32_t lastJobId)
{
    FollowDecision decision;
    if (meter.found && meter.param != 0) {
        decision.rememberJob = true;
        // With job 5 armed and unfinished, meter job 6 first finishes 5; once 5 is marked
        // finished, the next call takes 6.
        if (shown.valid && !shown.finished && shown.cancelArmed && meter.jobId != shown.jobId) {
            decision.action = FollowAction::FinishBeforeNext;
            decision.inkMonitorClear = 1;
            return decision;
        }
        decision.action = FollowAction::Take;
        decision.armCancel = meter.jobId != shown.jobId;
        if (lastJobId != 0 && lastJobId != meter.jobId) decision.inkMonitorClear = 2;
        return decision;
    }
    // A found job whose parameter word is 0 also ends here.
    decision.action = !shown.valid || shown.finished || !shown.cancelArmed ? FollowAction::Empty : FollowAction::Finish;
    return decision;
}

} // namespace vig
