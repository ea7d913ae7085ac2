// How the status window's job snapshot follows the progress meter's current job.

#include "window/portable/JobFollowing.h"

#include <gtest/gtest.h>

namespace {

using vig::FollowAction;

// Checks the decision that compares the shown job, the meter's job and the last remembered job
// number, and answers with an action for the snapshot. An armed, unfinished job is marked done
// when the meter drops it or moves on; a finished or cancelled one is replaced or emptied. A job
// is armed only when it is taken and its number differs from the remembered one.
TEST(JobFollowing, TheSnapshotTakesMarksDoneOrEmpties)
{
    constexpr bool T = true, F = false;
    const struct {
        const char* what;
        vig::ShownJob shown;
        vig::MeterJob meter;
        std::uint32_t last;
        FollowAction action;
        bool arm;
        int inkClear;
        // Taking a job other than the remembered one gives an inkClear of 2, finishing before the
        // next gives 1, and the other rows 0, a first job with nothing remembered included. A
        // meter job with parameter word 0 is not remembered, just like no job.
        bool remember;
    } cases[] = {
        {"a first job is taken and armed", {F, F, T, 0}, {T, 7, 1}, 0, FollowAction::Take, T, 0, T},
        {"the same job again: taken, not armed anew", {T, F, F, 7}, {T, 7, 1}, 7, FollowAction::Take, F, 0, T},
        {"the shown job left before the next came: done",
         {T, F, T, 7},
         {T, 8, 1},
         7,
         FollowAction::FinishBeforeNext,
         F,
         1,
         T},
        {"a next job after a cancel: taken, the last one was another",
         {T, F, F, 7},
         {T, 8, 1},
         7,
         FollowAction::Take,
         T,
         2,
         T},
        {"a next job after a finished one", {T, T, T, 7}, {T, 8, 1}, 7, FollowAction::Take, T, 2, T},
        {"a next job while the snapshot is empty", {F, F, T, 0}, {T, 8, 1}, 7, FollowAction::Take, T, 2, T},
        {"a job whose parameter word is 0 counts as none", {T, F, T, 7}, {T, 8, 0}, 7, FollowAction::Finish, F, 0, F},
        {"no job, the shown one running and armed: done", {T, F, T, 7}, {F, 0, 0}, 7, FollowAction::Finish, F, 0, F},
        {"no job, nothing shown: emptied", {F, F, T, 0}, {F, 0, 0}, 0, FollowAction::Empty, F, 0, F},
        {"no job, the shown one done: emptied", {T, T, T, 7}, {F, 0, 0}, 7, FollowAction::Empty, F, 0, F},
        {"no job, the shown one cancelled: emptied", {T, F, F, 7}, {F, 0, 0}, 7, FollowAction::Empty, F, 0, F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const vig::FollowDecision decision = vig::DecideFollowing(c.shown, c.meter, c.last);
        EXPECT_EQ(decision.action, c.action);
        EXPECT_EQ(decision.armCancel, c.arm);
        EXPECT_EQ(decision.inkMonitorClear, c.inkClear);
        EXPECT_EQ(decision.rememberJob, c.remember);
    }
}

} // namespace
