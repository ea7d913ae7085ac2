#pragma once
// INI-style text as the set-up program reads it: "[Section]" lines, "key = value" lines and ";"
// comments (a whole line, or from a ";" that follows a blank). Unlike the Windows profile functions
// it keeps repeated keys, so a section can hold a list. Text only; no Windows headers.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vigsim {

struct IniEntry {
    std::string key;
    std::string value;
    std::size_t line = 0;
};

struct IniSection {
    std::string name;
    std::vector<IniEntry> entries;
};

struct IniText {
    std::vector<IniSection> sections;

    // The first section of that name (ignoring ASCII case); null when there is none.
    const IniSection* Find(std::string_view name) const;
};

// Room for the longest registry line: a 255-character key path and value name and 1024 characters of text.
inline constexpr std::size_t kMaxIniLine = 2048;

// Fails with a message naming the line on anything but sections, entries, comments and blank
// lines, on bytes outside printable ASCII and tab, and on lines longer than kMaxIniLine.
bool ParseIniText(std::string_view text, IniText& out, std::string& error);

bool EqualsNoCase(std::string_view a, std::string_view b) noexcept;

} // namespace vigsim
