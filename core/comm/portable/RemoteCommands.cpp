/*
 * Builds the remote-mode commands from literal bytes, with SwitchCommand as the shared form of the
 * one-parameter kind.
 */
#include "comm/portable/RemoteCommands.h"

namespace vig {

CommandBytes SwitchCommand(char first, char second)
{
    return {static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second), 0x01, 0x00, 0x01};
}

CommandBytes StatusRequestCommand()
{
    return SwitchCommand('s', 't');
}

CommandBytes InkInfoCommand(int slot)
{
    // Checked before the cast to one byte, which would turn slot 257 into 1.
    if (slot < kFirstInkSlot || slot > kLastInkSlot) return {};
    return {0x69, 0x69, 0x02, 0x00, 0x01, static_cast<std::uint8_t>(slot)};
}

CommandBytes ChipReplacementCommand()
{
    return {0x65, 0x78, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x19, 0x00};
}

} // namespace vig
