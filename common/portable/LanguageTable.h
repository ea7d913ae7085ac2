#pragma once
// The model profile's "Language" table: one line per language section,
// "section = primary id, sublanguage id [, further fields]" with hexadecimal ids.
// Portable: the caller reads the section text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vig {

struct LanguageEntry {
    std::u16string section;
    std::uint32_t primaryId = 0;
    std::uint32_t subId = 0;
};

// `sectionText` is a profile section as the platform returns it: lines separated (and ended) by NUL
// characters. Lines without "=" or with an empty section name are skipped.
std::vector<LanguageEntry> ParseLanguageTable(std::u16string_view sectionText);

// A hexadecimal id in which every character that is not a hexadecimal digit is skipped ("0x0C" is 12).
// Values beyond 16 bits saturate at 0x10000, which matches no language.
std::uint32_t ParseLanguageId(std::u16string_view field) noexcept;

// The entry for a language id (primary id in the low 10 bits, sublanguage id in the upper 6):
// the exact match, else the first with the same primary id, else the first English one (primary 9),
// else the first entry; nothing for an empty table.
std::optional<std::size_t> ChooseLanguageEntry(const std::vector<LanguageEntry>& entries,
                                               std::uint16_t languageId) noexcept;

} // namespace vig
