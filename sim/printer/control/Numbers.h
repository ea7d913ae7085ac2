#pragma once
// Numbers as the control language writes them: decimal ("26") or hexadecimal with "0x" ("0x1A").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vigsim::printer {

// nullopt for anything but a whole number from 0 to max.
std::optional<std::uint32_t> ParseNumber(std::string_view text, std::uint32_t max);
// Two hex digits without prefix ("0F"), as raw byte lists are written.
std::optional<std::uint8_t> ParseHexPair(std::string_view text);

std::string HexByte(std::uint8_t value);                 // "0x0F"
std::string HexNumber(std::uint32_t value, int digits);  // "0x10000005" (digits = minimum width)

} // namespace vigsim::printer
