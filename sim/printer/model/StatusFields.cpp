#include "StatusFields.h"

namespace vigsim::printer {

bool IsStructuredField(std::uint8_t code) noexcept
{
    return code == kFieldState || code == kFieldError || code == kFieldWarnings || code == kFieldInks ||
           code == kFieldCancel;
}

StatusFields IdleStatus()
{
    StatusFields status;
    for (const char* name : {"BK", "CY", "MA", "YE"}) status.inks.push_back(*KnownInk(name));
    return status;
}

} // namespace vigsim::printer
