/*
 * Splits INI text into sections and entries, keeping their order and any repeats. ParseIniText
 * takes one line at a time, checks the raw line, strips comment and blanks, and then stores a
 * section or adds an entry to the latest section. It stops at the first bad line, leaving in out
 * what was read before it.
 */
#include "IniText.h"

namespace vigsim {
namespace {

constexpr bool IsSpace(char c) noexcept { return c == ' ' || c == '\t'; }

constexpr char Lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view s) noexcept
{
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A ";" at the start or after a blank begins a comment; one inside a word does not.
std::string_view WithoutComment(std::string_view line) noexcept
{
    // In "a;b ; note" the first semicolon follows a letter and stays, the second follows a blank,
    // so "a;b " is left for Trim.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == ';' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
    return line;
}

bool IsPrintable(std::string_view line) noexcept
{
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte != '\t' && (byte < 0x20 || byte > 0x7e)) return false;
    }
    return true;
}

std::string LineError(std::size_t line, const char* what)
{
    return "line " + std::to_string(line) + ": " + what;
}

} // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

const IniSection* IniText::Find(std::string_view name) const
{
    // Repeated sections are not merged, so entries under a second header of the same name are not
    // reached through here.
    for (const IniSection& section : sections)
        if (EqualsNoCase(section.name, name)) return &section;
    return nullptr;
}

bool ParseIniText(std::string_view text, IniText& out, std::string& error)
{
    out.sections.clear();
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // text now starts at the next line, so each pass shortens it and the loop ends. A last
        // line without a newline uses up the rest.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        // Length and character checks run before the comment is cut off, so they apply to comments
        // as well.
        if (line.size() > kMaxIniLine) {
            error = LineError(lineNumber, "line too long");
            return false;
        }
        if (!IsPrintable(line)) {
            error = LineError(lineNumber, "only printable ASCII is allowed");
            return false;
        }
        line = Trim(WithoutComment(line));
        if (line.empty()) continue;

        if (line.front() == '[') {
            // The size test keeps a lone "[" away from the substr, where size minus 2 would wrap
            // around. Empty brackets are refused through the same empty name.
            const std::string_view name = line.size() >= 2 && line.back() == ']'
                                              ? Trim(line.substr(1, line.size() - 2))
                                              : std::string_view();
            if (name.empty()) {
                error = LineError(lineNumber, "malformed section header");
                return false;
            }
            out.sections.push_back({std::string(name), {}});
            continue;
        }

        const std::size_t equals = line.find('=');
        const std::string_view key = equals == std::string_view::npos ? std::string_view() : Trim(line.substr(0, equals));
        if (key.empty()) {
            error = LineError(lineNumber, "expected \"key = value\"");
            return false;
        }
        if (out.sections.empty()) {
            error = LineError(lineNumber, "entry before the first section");
            return false;
        }
        // Only the first equals sign splits, so "a = b=c" gives key "a" and value "b=c". An empty
        // value is accepted; an empty key was refused above.
        out.sections.back().entries.push_back(
            {std::string(key), std::string(Trim(line.substr(equals + 1))), lineNumber});
    }
    return true;
}

} // namespace vigsim
