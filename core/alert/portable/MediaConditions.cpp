#include "alert/portable/MediaConditions.h"

namespace vig {

bool CdDvdTrayOutOfPlace(const StatusBuff& status) noexcept
{
    return (status.byField18Value & kCdDvdTrayOutOfPlace) != 0;
}

bool FeederTrayOutOfPlace(const StatusBuff& status) noexcept
{
    return (status.byField18Value & kFeederTrayOutOfPlace) != 0;
}

StackerState StackerStateOf(const StatusBuff& status) noexcept
{
    // The parser keeps the field's byte as two flags; at most one of them is set.
    if (status.dwField06Is2 != 0) return StackerState::Closed;
    if (status.dwField06Is1 != 0) return StackerState::Open;
    return StackerState::Unknown;
}

} // namespace vig
