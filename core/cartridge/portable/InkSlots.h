#pragma once
// The ink positions of the model family and the colours of its inks.
//
// Slot table: each of the six positions (0 is the leftmost) with the cartridge code the printer
// reports for it in its status reply, its colour index, the key index of its name in the driver
// data file's "InkInfo" section and the colour notify code of the ink-order reminder.
//
// Colour table: a colour index's bit in a colour mask and the string ID of its display name in the
// driver's resource module, in the order in which names are joined.

#include <cstdint>
#include <span>
#include <vector>

namespace vig {

struct InkSlotRow {
    int slot;
    std::uint8_t reportedCode;
    int colourIndex;
    int keyIndex; // "InkInfo" key (InkInfoKeyName)
    int notifyCode;
};

struct ColourRow {
    int colourIndex;
    std::uint32_t bit; // 0 never matches
    unsigned nameId;
};

std::span<const InkSlotRow> InkSlotTable() noexcept;
std::span<const ColourRow> ColourTable() noexcept;

// The bit of a colour index; 0 for an index the table does not have.
std::uint32_t ColourBit(int colourIndex) noexcept;

// The first row whose reported code is `code`; null when none is. Codes above 0xFF match none.
const InkSlotRow* SlotRowOfCode(unsigned code) noexcept;
// Its colour bit and notify code; 0 for a code without a row.
std::uint32_t ColourMaskOfCode(unsigned code) noexcept;
int NotifyCodeOfCode(unsigned code) noexcept;

// The row of `slot` that reports `code`: a name belongs to a cartridge only where the family puts it.
const InkSlotRow* NameRowOf(int slot, unsigned code) noexcept;

// The bits of every row of `slot`, and those rows (one per slot in this family).
std::uint32_t SlotColourMask(int slot) noexcept;
std::vector<const InkSlotRow*> SlotRows(int slot);

// The name string IDs of the colours in `mask`, in the colour table's order; each colour once.
std::vector<unsigned> ColourNameIds(std::uint32_t mask);

} // namespace vig
