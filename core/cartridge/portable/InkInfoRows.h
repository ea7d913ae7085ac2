#pragma once
// What the cartridge information dialog shows per ink position: the ink icon of the position's ink
// code, and the columns of a chip that was read (production date numbers, the cartridge number's
// text and the genuine verdict). The chip data comes from the printer.

#include "cartridge/portable/ChipEntry.h"
#include "cartridge/portable/LogoCheck.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vig {

// The icon of an ink code (779 to 791); 0 for a code without an icon.
int InkInfoIcon(std::uint16_t inkCode) noexcept;

// Year and month (each modulo 100) for the date format; nothing when the chip's year is 0xFF.
struct ChipDate {
    int year = 0;
    int month = 0;
};
std::optional<ChipDate> ChipProductionDate(const ChipEntry& entry) noexcept;

// The cartridge number's string: 30780 + n for the chip table's "BLACK%02d" entry n, 30800 + n for
// "COLOR%02d" n.
int CartridgeNumberString(bool blackSeries, int index) noexcept;

// The verdict column of a read chip.
struct ChipVerdict {
    int stringId = 0;        // 30692 genuine, 30694 not genuine; 0 when `logoText` is shown
    std::u16string logoText; // the chip's own logo, shown as it is
};
// Without a logo result (`logoResult` -1): the chip's logo, or the genuine verdict when the logo is
// accepted. With one: the position's flag of the result decides.
ChipVerdict ChooseChipVerdict(const ChipEntry& entry, std::int64_t logoResult, int position);

} // namespace vig
