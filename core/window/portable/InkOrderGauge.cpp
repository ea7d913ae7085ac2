/*
 * Sorts a level byte into one meter command, testing the unknown codes first so that 253 to 255
 * never pass as levels.
 */
#include "window/portable/InkOrderGauge.h"

#include "window/portable/InkMeterCommands.h"
#include "window/portable/InkMeterState.h"

namespace vig {

namespace {

constexpr std::uint8_t kFirstUnknownLevel = 253;
constexpr std::uint8_t kFirstUnavailableLevel = 254;
constexpr std::uint8_t kLastLowLevel = 19;

} // namespace

InkOrderGaugeCommand InkOrderGaugeOf(std::uint8_t level, bool refreshed) noexcept
{
    // A failed refresh overrides even level 0 and leaves the flag 0; after a good one 254 sets it.
    if (!refreshed || level >= kFirstUnknownLevel)
        return {kMeterLevelError, kMeterLevelMax, 1, refreshed && level >= kFirstUnavailableLevel ? 1 : 0};
    if (level == 0) return {kMeterLevelEmpty, 0, 0, 0};
    if (level <= kLastLowLevel) return {kMeterLevelWarning, level, 1, 0};
    return {kMeterSetLevel, level, 0, 0};
}

} // namespace vig
