/*
 * Maps ink codes, chip entries and logo results to the string and icon numbers that a dialog shows
 * for one ink position. The functions share no state: icons come from a constant table, and the
 * rest is computed from the arguments. The verdict is the one step with a helper behind it, using
 * either the chip's logo text or the flags that CheckLOGOflagErr fills.
 */
#include "cartridge/portable/InkInfoRows.h"

#include "portable/ids/IconIds.h"
#include "portable/ids/StringIds.h"

#include <array>

namespace vig {

namespace {

struct IconRow {
    std::uint16_t inkCode;
    int icon;
};

// Searched from the top, and several codes may share one icon: 0x0003 and 0x3202 both give
// kIdiInkCyan.
constexpr std::array kIcons{
    IconRow{0x0001, kIdiInkBlack},      IconRow{0x000B, kIdiInkBlack},        IconRow{0x1101, kIdiInkBlack},
    IconRow{0x1140, kIdiInkBlack},      IconRow{0xB101, kIdiInkBlack},        IconRow{0x000A, kIdiInkMatteBlack},
    IconRow{0xA140, kIdiInkMatteBlack}, IconRow{0x0003, kIdiInkCyan},         IconRow{0x3202, kIdiInkCyan},
    IconRow{0x0004, kIdiInkMagenta},    IconRow{0x4304, kIdiInkMagenta},      IconRow{0x0006, kIdiInkLightCyan},
    IconRow{0x6210, kIdiInkLightCyan},  IconRow{0x0007, kIdiInkLightMagenta}, IconRow{0x7320, kIdiInkLightMagenta},
    IconRow{0x0005, kIdiInkYellow},     IconRow{0x5408, kIdiInkYellow},       IconRow{0x0009, kIdiInkCode09},
    IconRow{0x000C, kIdiInkCode0C},     IconRow{0x000D, kIdiInkCode0D},       IconRow{0x000E, kIdiInkCode0E},
    IconRow{0x000F, kIdiInkCode0F},     IconRow{0x0010, kIdiInkCode10},
};

constexpr std::uint8_t kNoYear = 0xFF;

} // namespace

int InkInfoIcon(std::uint16_t inkCode) noexcept
{
    for (const IconRow& row : kIcons)
        if (row.inkCode == inkCode) return row.icon;
    return 0;
}

std::optional<ChipDate> ChipProductionDate(const ChipEntry& entry) noexcept
{
    // The test must come before the modulo: 0xFF % 100 is 55 and would pass for a year.
    if (entry.byYear == kNoYear) return std::nullopt;
    return ChipDate{entry.byYear % 100, entry.byMonth % 100};
}

int CartridgeNumberString(bool blackSeries, int index) noexcept
{
    return (blackSeries ? kIdsBlackCartridgeBase : kIdsColorCartridgeBase) + index;
}

ChipVerdict ChooseChipVerdict(const ChipEntry& entry, std::int64_t logoResult, int position)
{
    ChipVerdict verdict;
    if (logoResult == -1) {
        if (IsAcceptedLogo(entry.logo))
            verdict.stringId = kIdsGenuine;
        else
            verdict.logoText = ChipLogoText(entry.logo);
        return verdict;
    }
    LogoFlags flags{};
    // With a result of 0x0400, the high byte marks bit 2, so flags[2] becomes 1 and position 2
    // gets kIdsNotGenuine.
    CheckLOGOflagErr(static_cast<std::uint32_t>(logoResult), kAllPositions, flags);
    // The range test guards the index; a position outside the array counts as not flagged.
    const bool failed = position >= 0 && position < static_cast<int>(flags.size()) && flags[position] == 1;
    verdict.stringId = failed ? kIdsNotGenuine : kIdsGenuine;
    return verdict;
}

} // namespace vig
