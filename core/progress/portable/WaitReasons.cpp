/*
 * Picks the wait reason to handle next and works out which handled ones to acknowledge, by bit
 * arithmetic alone.
 */
#include "progress/portable/WaitReasons.h"

#include <array>

namespace vig {

namespace {

constexpr std::array<std::uint32_t, 15> kOrder = {0x1,   0x4000, 0x8000, 0x40,  0x80, 0x100, 0x20,  0x20000,
                                                  0x10,  0x200,  0x8,    0x400, 0x2,  0x4,   0x2000};

} // namespace

std::uint32_t SelectWaitReason(std::uint32_t bits)
{
    // The table's order decides, not the bit's value: 0x41 gives 0x1, but 0x140 gives 0x40 and
    // 0x120 gives 0x100.
    for (std::uint32_t bit : kOrder)
        if (bits & bit) return bit;
    return bits & (~bits + 1); // lowest set bit, 0 for none
}

std::uint32_t WaitBitsToAcknowledge(std::uint32_t before, std::uint32_t now)
{
    const std::uint32_t gone = before & ~now;
    // Only the exact value is held back: 0x24 going to 0x4 returns 0, while 0x24 going to 0
    // returns 0x24.
    if (gone == 0x20 || gone == 0x20000) return 0;
    return gone;
}

} // namespace vig
