#pragma once
// Wait reasons: the bits of item 203 telling why a job waits for the user (a tray to close, the
// second side to turn, ...). The status window handles one at a time, in a fixed order.

#include <cstdint>

namespace vig {

inline constexpr std::uint32_t kWaitChipCheck = 0x1;
// Both open the double-sided printing dialog; only 0x4 keeps it open (0x2 is acknowledged automatically).
inline constexpr std::uint32_t kWaitDoubleSidedFirst = 0x2;
inline constexpr std::uint32_t kWaitDoubleSided = 0x4;
inline constexpr std::uint32_t kWaitInkSet = 0x8;
inline constexpr std::uint32_t kWaitStacker = 0x40;
inline constexpr std::uint32_t kWaitScrape = 0x100;
inline constexpr std::uint32_t kWaitTrayA = 0x4000;
inline constexpr std::uint32_t kWaitTrayB = 0x8000;
// Acknowledged as soon as it is seen; never handed on.
inline constexpr std::uint32_t kWaitAlwaysAcknowledged = 0x80000000;

// The status window's auto-clear mask: every reason but the six it shows a dialog for.
inline constexpr std::uint32_t kStatusWindowAutoClear = static_cast<std::uint32_t>(-49478);
static_assert(kStatusWindowAutoClear ==
              ~(kWaitChipCheck | kWaitDoubleSided | kWaitStacker | kWaitScrape | kWaitTrayA | kWaitTrayB));

// The one reason to handle first: the first present bit of the fixed order, else the lowest bit;
// 0 when no bit is set.
std::uint32_t SelectWaitReason(std::uint32_t bits);

// While the meter waits, the status window clears the bits it has handled. The ones that
// disappeared are acknowledged to the interface, except a lone 0x20 or 0x20000 (those end by
// themselves); 0 when nothing is to be acknowledged.
std::uint32_t WaitBitsToAcknowledge(std::uint32_t before, std::uint32_t now);

} // namespace vig
