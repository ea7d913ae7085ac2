/*
 * Parses the text of a profile section into name and value pairs. ParseNotifyDefaults cuts the
 * section at its NULs and hands each line to ParseLine, which finds the item pattern and has
 * ParseNumber read what follows. A line that yields nothing is skipped and does not use up the
 * count.
 */
#include "registry/NotifyDefaults.h"

#include "portable/Text.h"

#include <optional>

namespace vig {

namespace {

constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The decimal number at the start of `text` after blanks and an optional sign, as a 32-bit pattern.
std::optional<std::uint32_t> ParseNumber(std::u16string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) negative = text[pos++] == u'-';
    std::int64_t magnitude = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        magnitude = magnitude * 10 + (text[pos] - u'0');
        // Checked after each digit, so the 64-bit magnitude cannot overflow however long the
        // number is.
        if (magnitude > 0xFFFFFFFFll) return std::nullopt;
    }
    if (negative) {
        // The negative range ends at -2147483648, which becomes 0x80000000; -1 becomes 0xFFFFFFFF.
        if (magnitude > 0x80000000ll) return std::nullopt;
        return static_cast<std::uint32_t>(-magnitude);
    }
    return static_cast<std::uint32_t>(magnitude);
}

std::optional<NotifyDefault> ParseLine(std::u16string_view line)
{
    constexpr std::u16string_view kItem = u"ITEM";
    for (std::size_t from = 0;;) {
        const std::size_t found = FindNoCase(line.substr(from), kItem);
        if (found == std::u16string_view::npos) return std::nullopt;
        const std::size_t digits = from + found + kItem.size();
        // The length test comes first because it makes the four reads after it valid. "ITEM012="
        // just passes and leaves ParseNumber an empty text, hence value 0.
        if (digits + 4 <= line.size() && IsDigit(line[digits]) && IsDigit(line[digits + 1]) &&
            IsDigit(line[digits + 2]) && line[digits + 3] == u'=') {
            const std::optional<std::uint32_t> value = ParseNumber(line.substr(digits + 4));
            if (!value) return std::nullopt;
            return NotifyDefault{std::u16string(line.substr(digits, 3)), *value};
        }
        // Resumes one character past the start of the failed match, so "ITEMITEM012=1" still
        // yields "012".
        from += found + 1;
    }
}

} // namespace

std::vector<NotifyDefault> ParseNotifyDefaults(std::u16string_view section, std::size_t count)
{
    std::vector<NotifyDefault> items;
    std::size_t start = 0;
    while (items.size() < count && start < section.size()) {
        std::size_t end = section.find(u'\0', start);
        // A last line without its NUL is taken up to the end of the section.
        if (end == std::u16string_view::npos) end = section.size();
        if (end == start) break; // the empty line after the last one
        if (std::optional<NotifyDefault> item = ParseLine(section.substr(start, end - start)))
            items.push_back(std::move(*item));
        start = end + 1;
    }
    return items;
}

} // namespace vig
