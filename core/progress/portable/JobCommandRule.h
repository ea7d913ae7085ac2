#pragma once
// Whether a pause or resume request is passed to the interface, from the job's status bits.

#include <cstdint>

namespace vig {

enum class JobCommandStep {
    Send,         // write the command
    DoneNothing,  // nothing to do; the meter waits its long pause (result 1)
    NotSent,      // nothing sent; the meter polls again soon (result 0)
};

// For NVM_COMMAND_PAUSE and NVM_COMMAND_RESUME. A job the interface fixed (kJobStatusFixed) takes
// neither; a paused job takes only resume, a running one only pause.
JobCommandStep DecidePauseResume(std::uint32_t command, std::uint32_t jobStatus);

} // namespace vig
