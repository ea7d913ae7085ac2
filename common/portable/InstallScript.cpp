#include "portable/InstallScript.h"

#include "portable/Text.h"

#include <cstddef>
#include <optional>
#include <utility>

namespace vig {
namespace {

constexpr std::u16string_view kSection = u"[Install]";
constexpr std::u16string_view kPathKey = u"REGPATH";
constexpr std::u16string_view kEntryKey = u"REGENTER";
constexpr std::u16string_view kMachinePrefix = u"HKEY_LOCAL_MACHINE\\";
constexpr std::u16string_view kDriverDir = u"DRIVERDIR";
constexpr std::u16string_view kSystemDir = u"SYSTEMDIR";
constexpr char16_t kQuote = u'"';

// Hands out the trimmed, non-empty lines of the text with their comments removed.
class LineReader {
public:
    explicit LineReader(std::u16string_view text) noexcept : m_Text(text) {}

    bool Next(std::u16string_view& line) noexcept
    {
        while (m_nPos < m_Text.size()) {
            const std::size_t begin = m_nPos;
            while (m_nPos < m_Text.size() && m_Text[m_nPos] != u'\n' && m_Text[m_nPos] != u';') ++m_nPos;
            const std::size_t end = m_nPos;
            if (m_nPos < m_Text.size() && m_Text[m_nPos] == u';') {
                // The installer stops skipping a comment at a NUL as well.
                while (m_nPos < m_Text.size() && m_Text[m_nPos] != u'\n' && m_Text[m_nPos] != u'\0') ++m_nPos;
            }
            if (m_nPos < m_Text.size()) ++m_nPos;
            line = Trim(m_Text.substr(begin, end - begin));
            if (!line.empty()) return true;
        }
        return false;
    }

private:
    std::u16string_view m_Text;
    std::size_t m_nPos = 0;
};

// Walks the key lines of the first "[Install]" section.
class InstallSection {
public:
    explicit InstallSection(std::u16string_view script) noexcept : m_Reader(script)
    {
        std::u16string_view line;
        while (m_Reader.Next(line))
            if (EqualsNoCase(line, kSection)) return;
        m_bEnded = true;
    }

    // The non-empty value of the next line whose key is `key`; false once the section ends.
    bool NextValue(std::u16string_view key, std::u16string_view& value) noexcept
    {
        std::u16string_view line;
        while (!m_bEnded && m_Reader.Next(line)) {
            if (line.front() == u'[' && line.back() == u']') break;
            const std::size_t equals = line.find(u'=');
            if (equals == std::u16string_view::npos) continue;
            value = Trim(line.substr(equals + 1));
            if (EqualsNoCase(Trim(line.substr(0, equals)), key) && !value.empty()) return true;
        }
        m_bEnded = true;
        return false;
    }

private:
    LineReader m_Reader;
    bool m_bEnded = false;
};

bool IsQuoted(std::u16string_view field) noexcept
{
    return field.size() >= 2 && field.front() == kQuote && field.back() == kQuote;
}

std::u16string_view Unquote(std::u16string_view field) noexcept
{
    return IsQuoted(field) ? field.substr(1, field.size() - 2) : field;
}

// Reads the quoted field that opens at `pos` and moves `pos` past its closing quote. The field keeps
// its surrounding quotes, so later steps can tell it was quoted, and holds one quote for each
// doubled one inside; nullopt when the quote is never closed.
std::optional<std::u16string> ReadQuotedField(std::u16string_view value, std::size_t& pos)
{
    std::u16string field(1, kQuote);
    for (++pos; pos < value.size(); ++pos) {
        if (value[pos] != kQuote) {
            field.push_back(value[pos]);
        } else if (pos + 1 < value.size() && value[pos + 1] == kQuote) {
            field.push_back(kQuote);
            ++pos;
        } else {
            field.push_back(kQuote);
            ++pos;
            return field;
        }
    }
    return std::nullopt;
}

// Splits a value at its commas. After a quoted field, text up to the next comma is dropped; an
// unclosed quote runs to the end of the value and gives an empty last field.
std::vector<std::u16string> SplitFields(std::u16string_view value)
{
    constexpr std::size_t npos = std::u16string_view::npos;
    std::vector<std::u16string> fields;
    std::size_t pos = 0;
    for (;;) {
        while (pos < value.size() && IsBlank(value[pos])) ++pos;
        std::size_t comma = npos;
        if (pos < value.size() && value[pos] == kQuote) {
            std::optional<std::u16string> field = ReadQuotedField(value, pos);
            if (!field) {
                fields.emplace_back();
                return fields;
            }
            fields.push_back(std::move(*field));
            comma = value.find(u',', pos);
        } else {
            comma = value.find(u',', pos);
            const std::size_t end = comma == npos ? value.size() : comma;
            fields.emplace_back(Trim(value.substr(pos, end - pos)));
        }
        if (comma == npos) return fields;
        pos = comma + 1;
    }
}

// The text a string entry is given; nullopt drops the entry.
std::optional<std::u16string> ExpandString(std::u16string_view data, const InstallScriptContext& context)
{
    if (EqualsNoCase(data, kDriverDir)) return context.driverDir;
    if (EqualsNoCase(data, kSystemDir)) return context.systemDir;

    std::u16string_view keyword = kDriverDir;
    const std::u16string* dir = &context.driverDir;
    std::size_t at = FindNoCase(data, keyword);
    if (at == std::u16string_view::npos) {
        keyword = kSystemDir;
        dir = &context.systemDir;
        at = FindNoCase(data, keyword);
    }
    if (at != std::u16string_view::npos) {
        const std::u16string_view after = data.substr(at + keyword.size());
        if (after.empty() || after.front() != u'+') return std::nullopt;
        std::u16string text = *dir;
        text += Trim(Unquote(Trim(after.substr(1))));
        return text;
    }
    // Only quoted data gets here; its quotes are not part of the value.
    return std::u16string(Unquote(data));
}

constexpr int DigitValue(char16_t c) noexcept
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return 99; // above every base
}

// Reads like strtol: an optional sign, "0x" or "0X" for hexadecimal, digits up to the first
// character that is not one. Keeps the low 32 bits, so 0xFFFFFFFF is the DWORD it names (-1).
std::int32_t ParseNumber(std::u16string_view data) noexcept
{
    std::size_t pos = 0;
    bool negative = false;
    if (pos < data.size() && (data[pos] == u'-' || data[pos] == u'+')) negative = data[pos++] == u'-';
    unsigned base = 10;
    if (pos + 1 < data.size() && data[pos] == u'0' && (data[pos + 1] == u'x' || data[pos + 1] == u'X')) {
        base = 16;
        pos += 2;
    }
    std::uint32_t number = 0;
    for (; pos < data.size(); ++pos) {
        const int digit = DigitValue(data[pos]);
        if (digit >= static_cast<int>(base)) break;
        number = number * base + static_cast<std::uint32_t>(digit);
    }
    if (negative) number = 0u - number;
    return static_cast<std::int32_t>(number);
}

bool SelectorMatches(std::u16string_view selector, const PlatformInfo& platform) noexcept
{
    const bool nt = platform.ntBased;
    if (EqualsNoCase(selector, u"ALL")) return true;
    if (EqualsNoCase(selector, u"WIN9X")) return !nt;
    if (EqualsNoCase(selector, u"WINNT")) return nt;
    if (EqualsNoCase(selector, u"WINNT40")) return nt && platform.major == 4;
    if (EqualsNoCase(selector, u"WIN2000")) return nt && platform.major >= 5;
    if (EqualsNoCase(selector, u"WIN2KLATER"))
        return nt && ((platform.major == 5 && platform.minor > 0) || platform.major >= 6);
    if (EqualsNoCase(selector, u"BUILD64")) return platform.build64;
    if (EqualsNoCase(selector, u"BUILD32")) return !platform.build64;
    return false;
}

// Fields 3 and on. Empty ones do not count as selectors, so a trailing comma does not hide an entry.
bool PlatformSelected(const std::vector<std::u16string>& fields, const PlatformInfo& platform) noexcept
{
    bool anySelector = false;
    for (std::size_t i = 3; i < fields.size(); ++i) {
        if (fields[i].empty()) continue;
        anySelector = true;
        if (SelectorMatches(fields[i], platform)) return true;
    }
    return !anySelector;
}

std::optional<InstallEntryRecord> ParseEntry(std::u16string_view value, const InstallScriptContext& context)
{
    const std::vector<std::u16string> fields = SplitFields(value);
    if (fields.size() < 3) return std::nullopt;
    InstallEntryRecord entry;
    entry.alias = fields[0];
    const std::u16string_view name = fields[1];
    const std::u16string_view data = fields[2];
    if (entry.alias.empty() || !IsQuoted(name) || Unquote(name).empty() || data.empty()) return std::nullopt;
    entry.valueName = Unquote(name);

    const bool isString = IsQuoted(data) || FindNoCase(data, kDriverDir) != std::u16string_view::npos ||
                          FindNoCase(data, kSystemDir) != std::u16string_view::npos;
    if (isString) {
        std::optional<std::u16string> text = ExpandString(data, context);
        if (!text || text->empty()) return std::nullopt;
        entry.type = RegValueType::String;
        entry.text = std::move(*text);
    } else {
        entry.type = RegValueType::Dword;
        entry.number = ParseNumber(data);
    }
    if (!PlatformSelected(fields, context.platform)) return std::nullopt;
    return entry;
}

} // namespace

std::vector<InstallPathRecord> ParseRegPaths(std::u16string_view script)
{
    std::vector<InstallPathRecord> paths;
    InstallSection section(script);
    std::u16string_view value;
    while (section.NextValue(kPathKey, value)) {
        const std::vector<std::u16string> fields = SplitFields(value);
        if (fields.size() < 2 || fields[0].empty() || !IsQuoted(fields[1])) continue;
        const std::u16string_view full = Unquote(fields[1]);
        if (full.substr(0, kMachinePrefix.size()) != kMachinePrefix) continue;
        const std::u16string_view path = full.substr(kMachinePrefix.size());
        if (path.empty()) continue;
        paths.push_back({fields[0], std::u16string(path)});
    }
    return paths;
}

std::vector<InstallEntryRecord> ParseRegEntries(std::u16string_view script, const InstallScriptContext& context)
{
    std::vector<InstallEntryRecord> entries;
    InstallSection section(script);
    std::u16string_view value;
    while (section.NextValue(kEntryKey, value)) {
        std::optional<InstallEntryRecord> entry = ParseEntry(value, context);
        if (!entry) continue;
        if (!entries.empty() && entries.back().alias == entry->alias && entries.back().valueName == entry->valueName)
            entries.back() = std::move(*entry);
        else
            entries.push_back(std::move(*entry));
    }
    return entries;
}

const InstallEntryRecord* FindInstallEntry(const std::vector<InstallPathRecord>& paths,
                                           const std::vector<InstallEntryRecord>& entries,
                                           std::u16string_view registryPath,
                                           std::u16string_view valueName)
{
    for (const InstallPathRecord& path : paths) {
        if (!EqualsNoCase(path.path, registryPath)) continue;
        for (const InstallEntryRecord& entry : entries)
            if (entry.alias == path.alias && EqualsNoCase(entry.valueName, valueName)) return &entry;
        return nullptr;
    }
    return nullptr;
}

} // namespace vig
