/*
 * Compares the status levels with the stored ones to find a replacement, settles the stored
 * reminder level, and then tests the lowest level against it. The order matters, since a
 * replacement's new band takes the place of the stored levels in that test.
 */
#include "order/portable/InkOrderDecision.h"

#include <algorithm>

namespace vig::order {

InkOrderDecision DecideInkOrder(std::span<const std::uint8_t> levels, const InkOrderStored& stored,
                                const InkOrderBorders& borders)
{
    InkOrderDecision decision;
    const std::size_t kept = std::min(levels.size(), kStoredInks);
    for (std::size_t i = 0; i < kept; ++i) {
        // Without an ink tank type nothing was kept: every level counts as risen.
        const std::uint32_t last = stored.inkTankType ? stored.last[i].value_or(kDefaultLastLevel) : 0;
        // A missing last level counts as 100, so a level of 0 to 100 is no rise there, while 0xFD
        // to 0xFF is.
        if (last < levels[i]) {
            decision.replaced = true;
            break;
        }
    }
    if (levels.empty()) return decision;
    decision.lowest = *std::min_element(levels.begin(), levels.end());
    // With the default borders a lowest level of 7 gives 5, and since 7 is not below 5 the
    // replacement itself brings no reminder.
    if (decision.replaced && stored.inkTankType) decision.newLevel = BandOf(borders, decision.lowest);

    if (stored.inkTankType) {
        if (decision.newLevel) {
            decision.storedLevel = *decision.newLevel;
        } else {
            for (const std::optional<std::uint32_t>& level : stored.levels)
                decision.storedLevel = std::min(decision.storedLevel, level.value_or(kNoStoredLevel));
        }
        decision.lastToWrite.assign(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(kept));
    }

    if (decision.lowest == 0) {
        decision.due = true;
        decision.border = 0;
    } else if (decision.lowest < decision.storedLevel) {
        decision.due = true;
        decision.border = BorderOfReminder(borders, decision.lowest);
    }
    // Comes after both tests, so it also silences the reminder for an empty ink.
    if (stored.inkTankType && stored.disabled) decision.due = false;
    if (!decision.due) decision.border = 0;
    return decision;
}

} // namespace vig::order
