/*
 * Judges the ink positions in two independent ways, each filling a LogoFlags array with 1 for a
 * failed position. One spreads the printer's result bits over the array, the other compares the
 * logo text of each parsed chip entry with the accepted ones.
 */
#include "cartridge/portable/LogoCheck.h"

#include "portable/TracePrint.h"

namespace vig {
namespace {

const char* Verdict(std::uint32_t flag) { return flag ? "Error ***" : "Ok    ***"; }

} // namespace

bool IsAcceptedLogo(std::string_view logo) noexcept
{
    for (const std::string_view accepted : kAcceptedLogos)
        if (logo == accepted) return true;
    return false;
}

std::uint32_t CheckLOGOflagErr(std::uint32_t logoResult, std::uint32_t mask, LogoFlags& flags, TraceSink* trace)
{
    // With the result 0x0201 and the mask 0x3F, 0x02 | 0x0201 is 0x0203 and the mask leaves 0x03,
    // so flags 0 and 1 are set.
    const std::uint32_t combined = mask & kAllPositions & ((logoResult >> 8) | logoResult);
    TracePrint(trace, "Logo check Result & RC flag = %#x\n", combined);
    for (std::size_t i = 0; i < kInkPositions; ++i) {
        flags[i] = (combined >> i) & 1u;
        TracePrint(trace, "*** Bit %d   ink : %s\n", static_cast<int>(i), Verdict(flags[i]));
    }
    return combined;
}

int CheckLOGOstringErr(const std::array<int, kInkPositions>& parsed, const ChipEntries& entries,
                       std::uint32_t checkMask, LogoFlags& flags, TraceSink* trace)
{
    flags.fill(0);
    const std::uint32_t mask = checkMask == 0 ? kAllPositions : checkMask;
    int checked = 0;
    for (std::size_t i = 0; i < kInkPositions; ++i) {
        if (parsed[i] <= 0 || ((mask >> i) & 1u) == 0) continue;
        // Counted before the format version is looked at, so a chip of version 0 counts as checked
        // although its flag stays 0.
        ++checked;
        const ChipEntry& entry = entries[i];
        TracePrint(trace, "%d, Format version = %d\n", static_cast<int>(i), entry.byFormatVersion);
        // A chip of format version 0 carries no logo worth judging.
        if (entry.byFormatVersion == 0) continue;
        flags[i] = IsAcceptedLogo(entry.logo) ? 0 : 1;
        TracePrint(trace, "*** Bit %d   ink : %s\n", static_cast<int>(i), Verdict(flags[i]));
    }
    return checked;
}

} // namespace vig
