#pragma once
// Small helpers for UTF-16 text that do not depend on the platform.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vig {

// Maps a character to upper case for comparisons that ignore case: ASCII and the Latin-1 letters.
constexpr char16_t FoldCase(char16_t c) noexcept
{
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
    return c;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) noexcept;
// Position of the first occurrence of `needle` ignoring case, or npos.
std::size_t FindNoCase(std::u16string_view haystack, std::u16string_view needle) noexcept;

constexpr bool IsBlank(char16_t c) noexcept
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

std::u16string_view Trim(std::u16string_view s) noexcept;

// The value of a hexadecimal digit in either case; -1 for any other character.
constexpr int HexDigitValue(char16_t c) noexcept
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Each byte becomes one character (ISO 8859-1); for texts that are ASCII by contract.
std::u16string BytesToU16(std::string_view bytes);
// ASCII literal helper for portable code and tests.
std::u16string U16(std::string_view ascii);

} // namespace vig
