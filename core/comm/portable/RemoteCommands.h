#pragma once
// The fixed remote-mode commands, as local printers receive them. Their lengths are 16-bit
// little-endian after the two command letters.

#include "comm/portable/CommandBytes.h"

namespace vig {

inline constexpr int kFirstInkSlot = 1;
inline constexpr int kLastInkSlot = 6;

// A switch command: the two letters, parameter length 1 (16-bit little-endian) and the parameter 1:
// "st", and the status window's "pj" (discharge the paper), "rs" and "pe".
CommandBytes SwitchCommand(char first, char second);
// "st": 73 74 01 00 01.
CommandBytes StatusRequestCommand();
// "ii" for one cartridge slot: 69 69 02 00 01 N; empty for a slot outside 1 to 6.
CommandBytes InkInfoCommand(int slot);
// "ex": 65 78 06 00 00 00 00 00 19 00.
CommandBytes ChipReplacementCommand();

} // namespace vig
