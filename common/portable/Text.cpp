/*
 * Compares, searches, trims and widens UTF-16 text; the search rests on EqualsNoCase, which folds
 * both sides one character at a time.
 */
#include "portable/Text.h"

namespace vig {

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) noexcept
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

std::size_t FindNoCase(std::u16string_view haystack, std::u16string_view needle) noexcept
{
    // An empty needle passes this test and is found at 0, even in an empty text.
    if (needle.size() > haystack.size()) return std::u16string_view::npos;
    for (std::size_t i = 0; i + needle.size() <= haystack.size(); ++i)
        if (EqualsNoCase(haystack.substr(i, needle.size()), needle)) return i;
    return std::u16string_view::npos;
}

std::u16string_view Trim(std::u16string_view s) noexcept
{
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && IsBlank(s[begin])) ++begin;
    while (end > begin && IsBlank(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

std::u16string BytesToU16(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    // The unsigned type matters: byte 0xE9 becomes 0x00E9, where a signed char would extend to
    // 0xFFE9.
    for (unsigned char b : bytes) out.push_back(static_cast<char16_t>(b));
    return out;
}

std::u16string U16(std::string_view ascii) { return BytesToU16(ascii); }

} // namespace vig
