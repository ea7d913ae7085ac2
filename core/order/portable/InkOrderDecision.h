#pragma once
// The ink-order reminder's decision for one status update: whether cartridges were replaced since
// the previous decision, what the stored reminder levels become, whether a reminder is due and for
// which border, and the levels to keep for the next decision. The stored values come from the
// printer's per-user key, which the ink-order dialog and other programs write too: any number is
// taken as it is.

#include "order/portable/InkOrderBorders.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vig::order {

// The inks whose levels are kept ("InkOrderLast_1" ... "_6", "InkOrderLevel_1" ... "_6").
inline constexpr std::size_t kStoredInks = 6;
// "InkOrderLast" of a position that has none.
inline constexpr std::uint32_t kDefaultLastLevel = 100;
// The stored level when none is stored: every level is below it.
inline constexpr std::uint32_t kNoStoredLevel = 0xFFFFFFFF;

// What the registry holds for the printer.
struct InkOrderStored {
    bool inkTankType = false; // the driver names an ink tank type: reminders exist for the printer
    std::array<std::optional<std::uint32_t>, kStoredInks> last;   // "InkOrderLast_1" ... (missing: none)
    std::array<std::optional<std::uint32_t>, kStoredInks> levels; // "InkOrderLevel_1" ...
    bool disabled = false;                                        // "InkOrderDisable" is 1
};

struct InkOrderDecision {
    bool replaced = false; // a level rose above its "InkOrderLast"
    // The lowest of all levels (unsigned bytes); 0xFF when the status holds none.
    std::uint8_t lowest = 0xFF;
    // After a replacement (ink tank type present): the band of the lowest level, to be written into
    // every "InkOrderLevel_1" ... "_6".
    std::optional<std::uint32_t> newLevel;
    std::uint32_t storedLevel = kNoStoredLevel; // the smallest stored level, after newLevel
    bool due = false;
    std::uint32_t border = 0; // the reminder's border when due
    // The levels to write into "InkOrderLast_1" ... (ink tank type present): the first six.
    std::vector<std::uint8_t> lastToWrite;
};

// `levels` are the status record's remaining levels L[0..n-1] (0-100, or 0xFD, 0xFE, 0xFF). A status
// without levels is never due. Whether the pop-up is open already is for the caller to check.
InkOrderDecision DecideInkOrder(std::span<const std::uint8_t> levels, const InkOrderStored& stored,
                                const InkOrderBorders& borders);

} // namespace vig::order
