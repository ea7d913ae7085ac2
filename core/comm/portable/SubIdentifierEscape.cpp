/*
 * Writes command bytes as sub-identifiers of one or two bytes.
 */
#include "comm/portable/SubIdentifierEscape.h"

namespace vig {

void AppendEscaped(CommandBytes& out, std::uint8_t byte)
{
    if (byte >= 0x80) {
        // The upper base-128 digit of a byte this large is 1: 0xC8 becomes 81 48.
        out.push_back(0x81);
        out.push_back(static_cast<std::uint8_t>(byte - 0x80));
    } else {
        out.push_back(byte);
    }
}

CommandBytes EscapeSubIdentifiers(std::span<const std::uint8_t> bytes)
{
    CommandBytes out;
    out.reserve(bytes.size());
    for (std::uint8_t byte : bytes) AppendEscaped(out, byte);
    return out;
}

} // namespace vig
