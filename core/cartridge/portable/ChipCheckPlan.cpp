/*
 * Turns a check's mode and RC code into position masks, for judging the printer's verdict and for
 * reading the chips one at a time.
 */
#include "cartridge/portable/ChipCheckPlan.h"

#include "cartridge/portable/ChipEntry.h"
#include "cartridge/portable/LogoCheck.h"

namespace vig {

std::optional<std::uint32_t> StatusCheckMask(int mode, std::uint32_t rcCode) noexcept
{
    if (mode != kCheckRcPositions) return kAllPositions;
    if (rcCode == kFieldAbsent) return std::nullopt;
    // Bits above the six positions are dropped: 0x45 gives 0x05.
    return rcCode == 0 ? kAllPositions : rcCode & kAllPositions;
}

ChipReadPlan PlanChipReads(int mode, std::uint32_t rcCode, bool allowMissingRc) noexcept
{
    ChipReadPlan plan;
    if (mode != kCheckRcPositions) {
        plan.ok = true;
        plan.pendingMask = kAllPositions;
        return plan;
    }
    if (rcCode == kFieldAbsent) {
        if (!allowMissingRc) return plan;
        rcCode = 0;
    }
    plan.ok = true;
    plan.checkMask = rcCode;
    // An empty pending mask would mean nothing left to read, so 0 is spelled out here as all
    // positions.
    plan.pendingMask = rcCode == 0 ? kAllPositions : rcCode;
    return plan;
}

// 0x14 gives 2.
int LowestPendingPosition(std::uint32_t pendingMask) noexcept
{
    for (std::size_t i = 0; i < kInkPositions; ++i)
        if ((pendingMask >> i) & 1u) return static_cast<int>(i);
    return -1;
}

} // namespace vig
