#pragma once
// Command bytes carried as object-identifier sub-identifiers: a sub-identifier byte with the top bit
// set continues into the next one, so a byte of 0x80 or more is written in base 128 as 0x81 and
// (byte - 0x80); a smaller byte stands as itself.

#include "comm/portable/CommandBytes.h"

#include <cstdint>
#include <span>

namespace vig {

void AppendEscaped(CommandBytes& out, std::uint8_t byte);
CommandBytes EscapeSubIdentifiers(std::span<const std::uint8_t> bytes);

} // namespace vig
