#pragma once
// The two genuine-ink verdicts per ink position: from the printer's own logo check result (a
// status reply field) and from the logo text that each cartridge's chip reports.

#include "cartridge/portable/ChipEntry.h"
#include "portable/TraceSink.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vig {

// One value per ink position: 1 when the cartridge there failed the logo check, else 0 (passed
// or not checked).
using LogoFlags = std::array<std::uint32_t, kInkPositions>;

// Positions 0 to 5 as bits.
inline constexpr std::uint32_t kAllPositions = 0x3F;

// The maker's logo texts; a chip logo is accepted when it equals one of them whole, with case.
inline constexpr std::string_view kAcceptedLogos[] = {"NORVA", "NORVA CORP"};
bool IsAcceptedLogo(std::string_view logo) noexcept;

// The printer's logo check result L (its low and high byte each mark positions) restricted to
// the mask M: c = M & 0x3F & ((L >> 8) | L); flag i is bit i of c. Returns c.
std::uint32_t CheckLOGOflagErr(std::uint32_t logoResult, std::uint32_t mask, LogoFlags& flags,
                               TraceSink* trace = nullptr);

// The chip logos: for each position whose reply was parsed (`parsed` above 0) and whose bit is in
// the check mask (0 meaning all positions), the flag is 1 when the chip's format version is not 0
// and its logo is not accepted. Other flags are 0. Returns the number of positions checked.
int CheckLOGOstringErr(const std::array<int, kInkPositions>& parsed, const ChipEntries& entries,
                       std::uint32_t checkMask, LogoFlags& flags, TraceSink* trace = nullptr);

} // namespace vig
