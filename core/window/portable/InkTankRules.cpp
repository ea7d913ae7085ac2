/*
 * Translates printer status data into meter terms: ink codes to types, level bytes to percentages
 * and masks to command lists. Both masks go through CommandsOf, which looks up each slot's bits in
 * a row table, so the tables alone decide what a bit sends. No state is kept between calls.
 */
#include "window/portable/InkTankRules.h"

#include "window/portable/InkMeterCommands.h"

namespace vig {

namespace {

constexpr int kBitsPerSlot = 4;
constexpr std::uint8_t kLastLevelByte = 252;

struct MaskRow {
    std::uint32_t bit;
    MeterMaskCommand command; // without its slot
};

constexpr MaskRow kWarningRows[] = {
    {0x1, {0, kMeterLevelWarning, true, 0, 0, true}},
    {0x2, {0, kMeterLevelWarning, true, 0, 0, true}},
};

constexpr MaskRow kErrorRows[] = {
    {0x1, {0, kMeterLevelEmpty, false, 0, 0, false}},
    {0x2, {0, kMeterLevelError, true, 1, 1, true}},
    {0x4, {0, kMeterLevelError, true, 1, 1, true}},
    {0x8, {0, kMeterLevelError, true, 0, 1, true}},
};

template <std::size_t N>
std::vector<MeterMaskCommand> CommandsOf(std::uint32_t mask, const MaskRow (&rows)[N])
{
    std::vector<MeterMaskCommand> commands;
    for (int slot = 1; slot <= kInkTankSlots; ++slot) {
        // Mask 0x21 gives slot 1 the bits 0x1 and slot 2 the bits 0x2. Bits from 24 up belong to
        // no slot and are ignored.
        const std::uint32_t bits = (mask >> (kBitsPerSlot * (slot - 1))) & 0xFu;
        for (const MaskRow& row : rows) {
            // Each set bit adds its own command, so two bits with equal rows send the same command
            // twice.
            if (!(bits & row.bit)) continue;
            MeterMaskCommand command = row.command;
            command.slot = slot;
            commands.push_back(command);
        }
    }
    return commands;
}

} // namespace

int MeterTypeOfInkCode(std::uint16_t inkCode) noexcept
{
    switch (inkCode) {
    case 1:
        return 1;
    case 3:
        return 2;
    case 6:
        return 5;
    case 4:
        return 3;
    case 7:
        return 6;
    case 5:
        return 4;
    default:
        return 0;
    }
}

InkLevelReading ReadInkLevelByte(std::uint8_t byte) noexcept
{
    // The default reading has no level but still carries 100 for the data block.
    if (byte > kLastLevelByte) return {};
    return {true, byte > 100 ? 100 : byte};
}

std::vector<MeterMaskCommand> WarningMaskCommands(std::uint32_t mask) { return CommandsOf(mask, kWarningRows); }

std::vector<MeterMaskCommand> ErrorMaskCommands(std::uint32_t mask) { return CommandsOf(mask, kErrorRows); }

} // namespace vig
