/*
 * Answers lookups between ink positions, reported cartridge codes, colour bits and name IDs from
 * two constant tables. A code or slot first finds its slot row, and that row's colour index then
 * leads to the bit in the colour table. Since the tables are static, the row pointers and spans
 * handed out stay valid for the life of the module.
 */
#include "cartridge/portable/InkSlots.h"

#include "portable/ids/StringIds.h"

namespace vig {
namespace {

// The order within a row is slot, reported code, colour index, key index, notify code. The colour
// index is neither the slot nor the key index: slot 2 has colour 4 and key 5.
constexpr InkSlotRow kSlots[] = {
    {0, 0x01, 0, 0, 1}, {1, 0x03, 1, 2, 2}, {2, 0x06, 4, 5, 5},
    {3, 0x04, 2, 3, 3}, {4, 0x07, 5, 6, 6}, {5, 0x05, 3, 4, 4},
};

// The bit cannot be computed as 1 << index: index 13 has the top bit, and index 14 has 0x2000.
// Index 99 has bit 0 and so adds nothing to a mask.
constexpr ColourRow kColours[] = {
    {0, 0x1, kIdsColourBase + 0},      {1, 0x2, kIdsColourBase + 1},          {2, 0x4, kIdsColourBase + 2},
    {3, 0x8, kIdsColourBase + 3},      {4, 0x10, kIdsColourBase + 4},         {5, 0x20, kIdsColourBase + 5},
    {6, 0x40, kIdsColourBase + 6},     {7, 0x80, kIdsColourBase + 7},         {8, 0x100, kIdsColourBase + 8},
    {9, 0x200, kIdsColourBase + 9},    {10, 0x400, kIdsColourBase + 10},      {11, 0x800, kIdsColourBase + 11},
    {12, 0x1000, kIdsColourBase + 12}, {13, 0x80000000, kIdsColourBase + 13}, {14, 0x2000, kIdsColourBase + 14},
    {99, 0, kIdsColourBase + 99},
};

} // namespace

std::span<const InkSlotRow> InkSlotTable() noexcept { return kSlots; }
std::span<const ColourRow> ColourTable() noexcept { return kColours; }

std::uint32_t ColourBit(int colourIndex) noexcept
{
    for (const ColourRow& row : kColours)
        if (row.colourIndex == colourIndex) return row.bit;
    return 0;
}

const InkSlotRow* SlotRowOfCode(unsigned code) noexcept
{
    for (const InkSlotRow& row : kSlots)
        if (row.reportedCode == code) return &row;
    return nullptr;
}

std::uint32_t ColourMaskOfCode(unsigned code) noexcept
{
    // Code 0x06 finds slot 2 with colour index 4, which gives bit 0x10.
    const InkSlotRow* row = SlotRowOfCode(code);
    return row ? ColourBit(row->colourIndex) : 0;
}

int NotifyCodeOfCode(unsigned code) noexcept
{
    const InkSlotRow* row = SlotRowOfCode(code);
    return row ? row->notifyCode : 0;
}

const InkSlotRow* NameRowOf(int slot, unsigned code) noexcept
{
    for (const InkSlotRow& row : kSlots)
        if (row.slot == slot && row.reportedCode == code) return &row;
    return nullptr;
}

std::uint32_t SlotColourMask(int slot) noexcept
{
    std::uint32_t mask = 0;
    for (const InkSlotRow& row : kSlots)
        if (row.slot == slot) mask |= ColourBit(row.colourIndex);
    return mask;
}

std::vector<const InkSlotRow*> SlotRows(int slot)
{
    std::vector<const InkSlotRow*> rows;
    for (const InkSlotRow& row : kSlots)
        if (row.slot == slot) rows.push_back(&row);
    return rows;
}

std::vector<unsigned> ColourNameIds(std::uint32_t mask)
{
    std::vector<unsigned> ids;
    for (const ColourRow& row : kColours) {
        if ((row.bit & mask) == 0) continue;
        ids.push_back(row.nameId);
        // Clearing the bit keeps a later row with the same bit from adding a second name. Mask
        // 0x12 gives kIdsColourBase + 1, then + 4; bits without a row are ignored.
        mask &= ~row.bit;
    }
    return ids;
}

} // namespace vig
