/*
 * Turns NUL-separated "name=primary,sub" lines into entries and picks the one that best fits a
 * language identifier. Parsing cuts each line field by field from a shrinking view and keeps file
 * order, which matters because the choice settles ties by the first entry.
 */
#include "portable/LanguageTable.h"

#include "portable/Text.h"

namespace vig {

namespace {

// Lies above any 10-bit primary or 6-bit sub identifier, so an oversized field can never match.
constexpr std::uint32_t kSaturated = 0x10000;
constexpr std::uint32_t kPrimaryEnglish = 0x09;

int HexDigit(char16_t c) noexcept
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The text up to the next `separator` (or the end); `rest` moves past the separator.
std::u16string_view TakeField(std::u16string_view& rest, char16_t separator) noexcept
{
    const std::size_t at = rest.find(separator);
    const std::u16string_view field = rest.substr(0, at);
    rest = at == std::u16string_view::npos ? std::u16string_view() : rest.substr(at + 1);
    return field;
}

} // namespace

std::uint32_t ParseLanguageId(std::u16string_view field) noexcept
{
    std::uint32_t value = 0;
    for (char16_t c : field) {
        const int digit = HexDigit(c);
        // Characters that are not hexadecimal digits are skipped, not treated as an end: "0x09"
        // reads as 0, 0, 9 and gives 9.
        if (digit < 0) continue;
        value = value * 16 + static_cast<std::uint32_t>(digit);
        if (value >= kSaturated) return kSaturated;
    }
    return value;
}

std::vector<LanguageEntry> ParseLanguageTable(std::u16string_view sectionText)
{
    std::vector<LanguageEntry> entries;
    while (!sectionText.empty()) {
        std::u16string_view line = TakeField(sectionText, u'\0');
        if (line.find(u'=') == std::u16string_view::npos) continue;
        const std::u16string_view name = Trim(TakeField(line, u'='));
        if (name.empty()) continue;
        LanguageEntry entry;
        entry.section.assign(name);
        entry.primaryId = ParseLanguageId(TakeField(line, u','));
        // A missing field is empty and parses to 0; text after a second comma is ignored.
        entry.subId = ParseLanguageId(TakeField(line, u','));
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<std::size_t> ChooseLanguageEntry(const std::vector<LanguageEntry>& entries,
                                               std::uint16_t languageId) noexcept
{
    // The low 10 bits are the primary language and the upper 6 the sublanguage: 0x0C07 gives 7 and
    // 3.
    const std::uint32_t primary = languageId & 0x3FFu;
    const std::uint32_t sub = static_cast<std::uint32_t>(languageId) >> 10;
    std::optional<std::size_t> samePrimary;
    std::optional<std::size_t> english;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LanguageEntry& entry = entries[i];
        // Only an exact match may end the loop early; the weaker candidates wait, since an exact
        // one can still follow.
        if (entry.primaryId == primary && entry.subId == sub) return i;
        if (entry.primaryId == primary && !samePrimary) samePrimary = i;
        if (entry.primaryId == kPrimaryEnglish && !english) english = i;
    }
    if (samePrimary) return samePrimary;
    if (english) return english;
    if (!entries.empty()) return std::size_t{0};
    return std::nullopt;
}

} // namespace vig
