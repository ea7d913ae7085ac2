#pragma once
// The four falling borders of the ink-order reminder (20, 10, 5 and 0 per cent unless the driver's
// ordering key holds "BorderLine"), the band a level lies in and the border a due reminder is for.
// The "BorderLine" text comes from the registry: any text is read without failing.

#include <array>
#include <cstdint>
#include <string_view>

namespace vig::order {

struct InkOrderBorders {
    // B0 > B1 > B2 > B3 as the driver sets them; nothing here relies on the order.
    std::array<std::uint32_t, 4> b{20, 10, 5, 0};
};

// "B0,B1,B2,B3": each number is the text up to the next comma (or the end) read as a decimal number
// the way the C library's atoi reads one: leading blanks skipped, then digits up to the first other
// character (none: 0; too large: the largest number). A number the text does not reach is 0.
InkOrderBorders ParseBorderLine(std::u16string_view text) noexcept;

// The stored level after a cartridge replacement, for the lowest level m: B0 when m >= B0, B1 when
// B1 <= m < B0, B2 when B2 <= m < B1, else B3.
std::uint32_t BandOf(const InkOrderBorders& borders, std::uint32_t lowest) noexcept;

// The border a reminder for the lowest level m is for: 0 for m = 0; else starting with 0, B0 when
// m < B0, B1 when m < B1, B2 when m < B2, B3 when m equals B3 (each later test replaces an earlier).
std::uint32_t BorderOfReminder(const InkOrderBorders& borders, std::uint32_t lowest) noexcept;

} // namespace vig::order
