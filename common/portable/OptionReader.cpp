#include "portable/OptionReader.h"

#include "portable/Text.h"

#include <array>

namespace vig {

namespace {

constexpr std::array<std::u16string_view, 13> kFlags = {u"R",   u"I", u"S",     u"E",    u"U",   u"C", u"SPL",
                                                        u"DP",  u"A", u"ASMRT", u"PPOP", u"BSR", u"TD"};
constexpr std::array<std::u16string_view, 18> kTexts = {u"P",  u"D",  u"O",  u"M",  u"EF", u"FU",
                                                        u"J",  u"NVM", u"T", u"L",  u"N",  u"IC",
                                                        u"CN", u"TC", u"X",  u"PS", u"RP", u"HWND"};

// Digits end a name so that "/P12" reads as the name "P" with the length 12, and a slash ends it
// so that "/R/S" gives two options.
constexpr bool EndsName(char16_t c)
{
    return (c >= u'0' && c <= u'9') || c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'"' || c == u'/';
}

// Lengths beyond this are longer than any text the readers accept; they only have to stay finite.
constexpr std::size_t kLengthCap = 1u << 24;

} // namespace

OptionKind KindOfOption(std::u16string_view name)
{
    for (std::u16string_view flag : kFlags)
        if (EqualsNoCase(name, flag)) return OptionKind::Flag;
    for (std::u16string_view text : kTexts)
        if (EqualsNoCase(name, text)) return OptionKind::Text;
    return OptionKind::Unknown;
}

std::vector<ReadOption> ReadOptions(std::u16string_view text)
{
    std::vector<ReadOption> options;
    const std::size_t end = text.size();
    bool inQuotes = false;
    std::size_t at = 0;
    while (at < end) {
        const char16_t c = text[at];
        if (c == u'"') {
            inQuotes = !inQuotes;
            ++at;
            continue;
        }
        if (c != u'/' || inQuotes) {
            ++at;
            continue;
        }
        std::size_t nameEnd = at + 1;
        while (nameEnd < end && !EndsName(text[nameEnd])) ++nameEnd;
        ReadOption option;
        for (std::size_t i = at + 1; i < nameEnd; ++i) option.name.push_back(FoldCase(text[i]));
        option.kind = KindOfOption(option.name);
        // The name end is at least one past the slash, so the loop advances even when the name is
        // empty.
        at = nameEnd;
        if (option.kind != OptionKind::Text) {
            // A lone "/" has an empty name and leaves no entry, while an unknown name is still
            // listed with its kind.
            if (!option.name.empty()) options.push_back(std::move(option));
            continue;
        }
        // The length: digits before the next quote, "/" or line feed.
        std::size_t length = 0;
        bool hasLength = false;
        std::size_t scan = at;
        for (; scan < end && text[scan] != u'"' && text[scan] != u'/' && text[scan] != u'\n'; ++scan) {
            const char16_t d = text[scan];
            if (d < u'0' || d > u'9') continue;
            hasLength = true;
            // The cap is tested before the multiplication, so the length stays below 168 million
            // however many digits follow, which fits 32 bits.
            if (length < kLengthCap) length = length * 10 + static_cast<std::size_t>(d - u'0');
        }
        if (hasLength) {
            // This search is not tied to the line: it passes over slashes and line feeds until it
            // meets a quote.
            std::size_t quote = scan;
            while (quote < end && text[quote] != u'"') ++quote;
            // The quote is known to lie before the end when the subtraction runs, so it cannot
            // wrap. For /P3 "a/b" the end is 9 and the quote is at 4, leaving 4 units for a length
            // of 3.
            if (quote >= end || length > end - quote - 1) {
                // Runs past the end: the value is empty and nothing after it can be trusted.
                options.push_back(std::move(option));
                break;
            }
            option.value.assign(text.substr(quote + 1, length));
            at = quote + 1 + length;
            // Left in place, the closing quote would flip the quote state and hide the options
            // after it.
            if (at < end && text[at] == u'"') ++at;
            options.push_back(std::move(option));
            continue;
        }
        // Quoted: between the next two double quotes on this line.
        std::size_t open = at;
        while (open < end && text[open] != u'"' && text[open] != u'\n') ++open;
        if (open >= end || text[open] != u'"') {
            options.push_back(std::move(option));
            at = open;
            continue;
        }
        std::size_t close = open + 1;
        while (close < end && text[close] != u'"' && text[close] != u'\n') ++close;
        if (close < end && text[close] == u'"') {
            option.value.assign(text.substr(open + 1, close - open - 1));
            at = close + 1;
        } else {
            at = close; // an unclosed quote gives no value; the line feed or the end follows
        }
        options.push_back(std::move(option));
    }
    return options;
}

std::u16string ParameterFileText(const std::uint8_t* bytes, std::size_t size)
{
    std::u16string text;
    if (!bytes) return text;
    text.reserve(size / 2);
    // Testing i + 1 keeps the high byte inside the buffer; sizes 0 and 1 give an empty text.
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const char16_t unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == 0) break;
        text.push_back(unit);
    }
    return text;
}

bool IsParameterFileText(const std::uint8_t* bytes, std::size_t size)
{
    if (!bytes) return false;
    bool ended = false;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const bool zero = bytes[i] == 0 && bytes[i + 1] == 0;
        if (ended && !zero) return false;
        ended = ended || zero;
    }
    for (const ReadOption& option : ReadOptions(ParameterFileText(bytes, size)))
        if (option.kind != OptionKind::Unknown) return true;
    return false;
}

} // namespace vig
