#pragma once
// How the ink tank view turns the ink part of a status into meter commands: the meter type of each
// ink code, which level bytes are levels, and the commands of the warning and error masks.

#include <array>
#include <cstdint>
#include <vector>

namespace vig {

inline constexpr int kInkTankSlots = 6;
// The ink codes of slots 1 to 6 until a status names others.
inline constexpr std::array<std::uint16_t, kInkTankSlots> kDefaultInkCodes = {1, 3, 6, 4, 7, 5};

// 1 black, 3 cyan, 6 light cyan, 4 magenta, 7 light magenta, 5 yellow; 0 for any other code.
int MeterTypeOfInkCode(std::uint16_t inkCode) noexcept;

// A level byte: 0-252 is a level (above 100 shown as 100); 253, 254 and 255 say the ink has none.
struct InkLevelReading {
    bool hasLevel = false;
    int level = 100; // what the data block holds for an ink without a level
};
InkLevelReading ReadInkLevelByte(std::uint8_t byte) noexcept;

// One meter command of a mask: for slot `slot` (1-6), command `command`; `setsState` says that the
// block's state value and error flag are set to `state` and `flag` before it is sent; `withBlock`
// false sends no block.
struct MeterMaskCommand {
    int slot = 0;
    int command = 0;
    bool setsState = false;
    int state = 0;
    int flag = 0;
    bool withBlock = true;
    friend bool operator==(const MeterMaskCommand&, const MeterMaskCommand&) = default;
};

// Four bits per slot: bits 4(n-1) to 4(n-1)+3 belong to slot n. Slots in order, each slot's bits
// from the lowest. Warnings: bits 0x1 and 0x2 send command 15 with state 0 and flag 0.
std::vector<MeterMaskCommand> WarningMaskCommands(std::uint32_t mask);
// Errors: bit 0x1 command 16 without a block; 0x2 and 0x4 command 18 with state 1 and flag 1; 0x8
// command 18 with state 0 and flag 1.
std::vector<MeterMaskCommand> ErrorMaskCommands(std::uint32_t mask);

} // namespace vig
