#pragma once
// What the ink-order dialog's gauge of one ink shows of its level: the ink meter command and the
// block's level, state and flag words. After a failed refresh from the printer every gauge shows
// unknown.

#include <cstdint>

namespace vig {

struct InkOrderGaugeCommand {
    int command = 0;
    int level = 0;
    int state = 0; // block word 68: the warning or error value
    int flag = 0;  // block word 69: the error flag
};

// Levels 253-255 are unknown (full with the error mark; 254 and 255 also flagged as not available),
// 0 empty, 1-19 low (the warning mark), else the level.
InkOrderGaugeCommand InkOrderGaugeOf(std::uint8_t level, bool refreshed) noexcept;

} // namespace vig
