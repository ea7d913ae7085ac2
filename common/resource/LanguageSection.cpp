/*
 * Picks the language section of a model profile whose resource module is really present. The
 * "Language" section is read whole, parsed into entries, and candidates are tried in turn until
 * one names a "ResDll" that exists in the profile's folder. The buffer version does the work and
 * reports through return codes; the string version wraps it with a fixed buffer.
 */
#include "resource/LanguageSection.h"

#include "portable/LanguageTable.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"

#include <cstring>
#include <iterator>
#include <new>
#include <optional>

namespace vig {

namespace {

constexpr DWORD kGrowBytes = 260;
// Profiles are small; a section beyond this is not a language table.
constexpr DWORD kMaxSectionBytes = 64u << 10;
constexpr LANGID kEnglishUs = 1033;

// The result has no trailing backslash: "C:\drv\model.ini" gives "C:\drv", and a bare file name
// gives an empty folder.
std::wstring FolderOf(const std::wstring& path)
{
    const std::size_t slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// The section's "ResDll" when that file exists in the profile's folder.
bool HasResourceModule(const std::wstring& profilePath, const std::wstring& folder, const std::u16string& section)
{
    const std::wstring name = ToWide(section);
    wchar_t value[kMaxPathChars + 1] = {};
    const DWORD length = ::GetPrivateProfileStringW(name.c_str(), L"ResDll", L"", value,
                                                    static_cast<DWORD>(std::size(value)), profilePath.c_str());
    // The buffer holds one character more than the longest accepted value needs, so a value that
    // had to be cut returns kMaxPathChars and is refused.
    if (length == 0 || length >= kMaxPathChars) return false;
    const std::wstring path = JoinPath(folder, std::wstring(value, length));
    return FitsPathBuffer(path) && FileExists(path);
}

// A table match counts only when its module file exists; otherwise the result is empty and the
// caller moves on to its next fallback.
std::optional<std::size_t> ChooseFor(const std::vector<LanguageEntry>& entries, LANGID language,
                                     const std::wstring& profilePath, const std::wstring& folder)
{
    const std::optional<std::size_t> chosen = ChooseLanguageEntry(entries, language);
    if (chosen && HasResourceModule(profilePath, folder, entries[*chosen].section)) return chosen;
    return std::nullopt;
}

} // namespace

bool ReadLanguageTableText(const std::wstring& profilePath, std::wstring& text)
{
    text.clear();
    // The first pass offers 130 characters. A section cut to fit returns 128, and 128 + 2 is not
    // below 130, so the next pass offers 260; a section of 127 is accepted at once.
    for (DWORD bytes = kGrowBytes; bytes <= kMaxSectionBytes; bytes += kGrowBytes) {
        const DWORD chars = bytes / sizeof(wchar_t);
        std::wstring buffer(chars, L'\0');
        const DWORD length = ::GetPrivateProfileSectionW(L"Language", buffer.data(), chars, profilePath.c_str());
        if (length == 0) return false;
        // A section that does not fit comes back as chars - 2.
        if (length + 2 < chars) {
            buffer.resize(length);
            text = std::move(buffer);
            return true;
        }
    }
    return false;
}

int GetLanguageSection(wchar_t* section, DWORD* sizeBytes, const wchar_t* profilePath, LANGID languageId)
{
    TraceScope trace(L"GetLanguageSection");
    if (!section || !sizeBytes || !profilePath || !*profilePath) return kLanguageBadArgument;
    // Running out of memory in the strings and vectors below becomes a return code instead of an
    // exception.
    try {
        const std::wstring profile(profilePath);
        std::wstring text;
        if (!ReadLanguageTableText(profile, text)) return kLanguageBadArgument;
        const std::vector<LanguageEntry> entries = ParseLanguageTable(ToU16(text));
        const std::wstring folder = FolderOf(profile);
        const LANGID language = languageId ? languageId : ::GetUserDefaultLangID();
        trace.Print(L"LangID : 0x%04X\n", static_cast<unsigned>(language));

        // The order is the requested language, then US English, then the first table entry with an
        // existing module. If all fail, the name stays empty and the function returns 0, which is
        // not an error code.
        std::optional<std::size_t> chosen = ChooseFor(entries, language, profile, folder);
        if (!chosen) chosen = ChooseFor(entries, kEnglishUs, profile, folder);
        for (std::size_t i = 0; !chosen && i < entries.size(); ++i)
            if (HasResourceModule(profile, folder, entries[i].section)) chosen = i;

        const std::wstring name = chosen ? ToWide(entries[*chosen].section) : std::wstring();
        trace.Print(L"Section : %s\n", name.c_str());
        // Sizes are in bytes and include the terminator, while the return value counts characters
        // without it: a three-letter name needs 8 bytes and returns 3.
        const std::size_t needed = (name.size() + 1) * sizeof(wchar_t);
        if (needed > *sizeBytes) {
            *sizeBytes = static_cast<DWORD>(needed);
            return kLanguageBufferTooSmall;
        }
        std::memcpy(section, name.c_str(), needed);
        return static_cast<int>(name.size());
    } catch (const std::bad_alloc&) {
        return kLanguageNoMemory;
    }
}

// True can come with an empty section, when no entry has an existing module, so callers must test
// for that too.
bool GetLanguageSection(const std::wstring& profilePath, std::wstring& section, LANGID languageId)
{
    section.clear();
    wchar_t buffer[kMaxPathChars] = {};
    DWORD size = sizeof buffer;
    if (GetLanguageSection(buffer, &size, profilePath.c_str(), languageId) < 0) return false;
    section = buffer;
    return true;
}

} // namespace vig
