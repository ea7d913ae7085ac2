#pragma once
// Ink level bytes of the replies turned into the levels the buffer holds.

#include "status/portable/StatusBuff.h"

#include <cstdint>

namespace vig {

// A percentage above 100 is shown full.
constexpr std::uint8_t ClampInkLevel(std::uint8_t percent) noexcept
{
    return percent > kInkLevelMax ? kInkLevelMax : percent;
}

// Binary replies mark the special states with letters: 'n', 'r' or 'w', 'i'.
constexpr std::uint8_t InkLevelFromBinary(std::uint8_t raw) noexcept
{
    switch (raw) {
    case 'n': return kInkLevelNotAvailable;
    case 'r':
    case 'w': return kInkLevelReplace;
    case 'i': return kInkLevelUnrecognised;
    default: return ClampInkLevel(raw);
    }
}

} // namespace vig
