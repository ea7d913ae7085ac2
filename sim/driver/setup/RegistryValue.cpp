/*
 * Parses one registry line into a RegistryValue. NextField cuts the key path and the value name
 * off the front, and the remaining data is split at its type prefix. Path and name are checked
 * before the output is written, but the data only afterwards, so a failed call may leave key and
 * name filled in. The check helpers return a fixed message, or nullptr when all is well.
 */
#include "RegistryValue.h"

#include "IniText.h"

#include <optional>

namespace vigsim {
namespace {

constexpr char kSyntax[] = "expected \"KEY PATH | VALUE NAME | sz:TEXT\" or \"KEY PATH | VALUE NAME | dword:NUMBER\"";

std::string_view Trim(std::string_view s) noexcept
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Splits off the text up to the next "|" (trimmed); empty when there is no "|".
std::optional<std::string_view> NextField(std::string_view& rest) noexcept
{
    // A field that is present but blank comes back as an empty view, not as nullopt, so it fails
    // later with a more exact message than the general syntax one.
    const std::size_t bar = rest.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    const std::string_view field = Trim(rest.substr(0, bar));
    rest.remove_prefix(bar + 1);
    return field;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) noexcept
{
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

const char* KeyPathProblem(std::string_view key) noexcept
{
    // The "<=" refuses the bare prefix: at least one character must follow "Software\NORVA\".
    if (key.size() <= kRegistryKeyPrefix.size() || !StartsWithNoCase(key, kRegistryKeyPrefix))
        return "key path must name a key under \"Software\\NORVA\\\"";
    if (key.size() > kMaxRegistryKey) return "key path longer than 255 characters";
    // A leading backslash needs no test here, as the prefix check has already excluded it.
    if (key.back() == '\\' || key.find("\\\\") != std::string_view::npos) return "key path has an empty component";
    if (key.find('\t') != std::string_view::npos) return "key path holds a tab";
    return nullptr;
}

const char* ValueNameProblem(std::string_view name) noexcept
{
    if (name.empty()) return "value name is empty";
    if (name.size() > kMaxRegistryValueName) return "value name longer than 255 characters";
    if (name.find('\t') != std::string_view::npos) return "value name holds a tab";
    return nullptr;
}

// Gives -1 for a character that is no digit in this base: 'a' is 10 in base 16 but refused in base
// 10.
int DigitValue(char c, unsigned base) noexcept
{
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    return digit >= 0 && static_cast<unsigned>(digit) < base ? digit : -1;
}

// Decimal, or hexadecimal after "0x"; nothing else (no sign, no blanks), at most 0xFFFFFFFF.
std::optional<std::uint32_t> ParseNumber(std::string_view text) noexcept
{
    // A leading zero alone does not change the base, so "010" is ten.
    unsigned base = 10;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // Catches "0x" with nothing after it as well as empty text.
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0) return std::nullopt;
        value = value * base + static_cast<unsigned>(digit);
        // Tested after each digit, so the 64-bit value cannot overflow: it is at most 0xFFFFFFFF
        // before the next multiplication. "4294967296" fails at its last digit.
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace

bool ParseRegistryValue(std::string_view line, RegistryValue& out, std::string& error)
{
    std::string_view rest = line;
    const std::optional<std::string_view> key = NextField(rest);
    // The name is read only when a key was found, so testing the name alone covers both missing
    // bars.
    const std::optional<std::string_view> name = key ? NextField(rest) : std::nullopt;
    if (!name) {
        error = kSyntax;
        return false;
    }
    // The data is the rest, so a text may hold "|".
    const std::string_view data = Trim(rest);

    if (const char* problem = KeyPathProblem(*key)) {
        error = problem;
        return false;
    }
    if (const char* problem = ValueNameProblem(*name)) {
        error = problem;
        return false;
    }
    out = RegistryValue{std::string(*key), std::string(*name), RegistryType::String, {}, 0};

    // The first colon separates, so "sz:C:\x" keeps the text "C:\x". Blanks right after the colon
    // belong to the text, while those at the end were trimmed above. Without a colon the type
    // stays empty and the last error applies.
    const std::size_t colon = data.find(':');
    const std::string_view type = data.substr(0, colon == std::string_view::npos ? 0 : colon);
    const std::string_view content = colon == std::string_view::npos ? std::string_view() : data.substr(colon + 1);
    if (!type.empty() && EqualsNoCase(type, "sz")) {
        if (content.size() > kMaxRegistryText) {
            error = "text longer than 1024 characters";
            return false;
        }
        out.text = std::string(content);
        return true;
    }
    if (!type.empty() && EqualsNoCase(type, "dword")) {
        const std::optional<std::uint32_t> number = ParseNumber(content);
        if (!number) {
            error = "\"dword:\" needs a 32-bit number, decimal or hexadecimal after \"0x\"";
            return false;
        }
        out.type = RegistryType::Dword;
        out.number = *number;
        return true;
    }
    error = "the data must start with \"sz:\" or \"dword:\"";
    return false;
}

// The result points into the argument, whose characters must stay alive as long as it is used.
std::string_view ParentKey(std::string_view key) noexcept
{
    const std::size_t slash = key.rfind('\\');
    return slash == std::string_view::npos ? std::string_view() : key.substr(0, slash);
}

} // namespace vigsim
