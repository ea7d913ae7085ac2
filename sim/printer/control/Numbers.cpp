/*
 * Converts between numbers and the text forms used in commands and displays. Both parsers go
 * through DigitValue and return nullopt on bad input instead of a partial value. In the other
 * direction, HexByte is HexNumber with a width of two.
 */
#include "Numbers.h"

namespace vigsim::printer {
namespace {

int DigitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    // One test serves both bases: 'A' is 10, valid in base 16 but -1 in base 10.
    return value < base ? value : -1;
}

} // namespace

std::optional<std::uint32_t> ParseNumber(std::string_view text, std::uint32_t max)
{
    int base = 10;
    // A bare "0x" is too short for this branch and fails later at the 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0) return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Checking after each digit keeps value within 32 bits before the next multiplication, so
        // the 64-bit sum cannot overflow.
        if (value > max) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::optional<std::uint8_t> ParseHexPair(std::string_view text)
{
    if (text.size() != 2) return std::nullopt;
    const int high = DigitValue(text[0], 16);
    const int low = DigitValue(text[1], 16);
    if (high < 0 || low < 0) return std::nullopt;
    return static_cast<std::uint8_t>(high * 16 + low);
}

std::string HexByte(std::uint8_t value) { return HexNumber(value, 2); }

std::string HexNumber(std::uint32_t value, int digits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    // The body runs once even for zero, so 0 with width 0 gives "0x0".
    do {
        text.insert(text.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0 || static_cast<int>(text.size()) < digits);
    return "0x" + text;
}

} // namespace vigsim::printer
