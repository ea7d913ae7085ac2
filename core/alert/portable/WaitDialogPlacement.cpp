#include "alert/portable/WaitDialogPlacement.h"

#include <algorithm>

namespace vig {

namespace {

// One axis: the start moved back so that the far edge is inside, never before 0. Computed in 64
// bits: the corner and sizes come from other windows and may be anything.
int KeepInside(int start, int size, int screen) noexcept
{
    const long long limit = static_cast<long long>(screen) - size;
    const long long moved = std::min(static_cast<long long>(start), limit);
    return static_cast<int>(std::clamp(moved, 0LL, static_cast<long long>(std::max(screen, 0))));
}

} // namespace

DialogOrigin PlaceAtOwnerCorner(int ownerLeft, int ownerTop, int width, int height, int screenWidth,
                                int screenHeight) noexcept
{
    return {KeepInside(ownerLeft, width, screenWidth), KeepInside(ownerTop, height, screenHeight)};
}

} // namespace vig
