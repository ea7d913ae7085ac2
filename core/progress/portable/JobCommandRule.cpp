/*
 * Turns a pause or resume request and the job's status bits into the meter's next step, without
 * calling the interface itself.
 */
#include "progress/portable/JobCommandRule.h"

#include "progress/portable/JobItems.h"

namespace vig {

JobCommandStep DecidePauseResume(std::uint32_t command, std::uint32_t jobStatus)
{
    // Tested before the paused bit, so status 0x18 gives DoneNothing even for a resume.
    if (jobStatus & kJobStatusFixed) return JobCommandStep::DoneNothing;
    const bool paused = (jobStatus & kJobStatusPaused) != 0;
    if (command == NVM_COMMAND_PAUSE) return paused ? JobCommandStep::NotSent : JobCommandStep::Send;
    if (command == NVM_COMMAND_RESUME) return paused ? JobCommandStep::Send : JobCommandStep::NotSent;
    return JobCommandStep::DoneNothing;
}

} // namespace vig
