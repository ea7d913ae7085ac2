#pragma once
// How the status window's job snapshot follows the progress meter's current job on each progress
// update: take the job, mark the shown one done, or empty the snapshot. Byte-only, so it is tested
// natively as a table.

#include <cstdint>

namespace vig {

// The snapshot as it stands before the update.
struct ShownJob {
    bool valid = false;
    bool finished = false;
    bool cancelArmed = false;
    std::uint32_t jobId = 0; // 0 while no job was shown
};

// What the meter has: its current job, if any, asks for the meter when its parameter word is set.
struct MeterJob {
    bool found = false;
    std::uint32_t jobId = 0;
    std::uint32_t param = 0;
};

enum class FollowAction {
    FinishBeforeNext, // the shown job left the meter before the next came: it is done
    Take,             // the meter's job becomes the snapshot
    Empty,            // no job: the snapshot is emptied (and armed for the next)
    Finish,           // no job any more: the shown one is done
};

struct FollowDecision {
    FollowAction action = FollowAction::Empty;
    bool armCancel = false;   // Take: a new job may be cancelled
    int inkMonitorClear = 0;  // which clearing of the ink monitor's disable state (1 or 2), 0 none
    bool rememberJob = false; // the meter's job becomes the last followed job
};

// `lastJobId`: the last followed job, 0 when none.
FollowDecision DecideFollowing(const ShownJob& shown, const MeterJob& meter, std::uint32_t lastJobId);

} // namespace vig
