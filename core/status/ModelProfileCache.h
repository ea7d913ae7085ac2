#pragma once
// The model profile's values that every status classification of a monitoring session reads: the
// model's "INKCOLORNUM", the language section and that section's trouble-shooting flags. They are
// read from the file once and again only when it changed (its last-write time or size), which each
// poll examines once, before its questions. While tracing is on each question reads the file, so
// the log shows every read as it always has. Safe across threads.

#include <windows.h>

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vig {

class ModelProfileCache {
public:
    // Compares the file with the one the values were read from and forgets them when it changed.
    // Until a file has been examined (or when it cannot be), the questions read it directly.
    void Examine(const std::wstring& datFileName);

    // ReadInkColorNum's answer.
    int InkColorNum(const std::wstring& datFileName, const std::wstring& modelId);
    // GetLanguageSection's answer for the user's language: false on failure.
    bool LanguageSection(const std::wstring& datFileName, std::wstring& section);
    // The number `key` of `section` (GetPrivateProfileIntW with default 0).
    UINT SectionNumber(const std::wstring& datFileName, const std::wstring& section, const wchar_t* key);

private:
    struct FileStamp {
        FILETIME lastWrite{};
        ULONGLONG size = 0;
        bool operator==(const FileStamp& other) const;
    };

    // The stamp of the file now; none when it cannot be examined.
    std::optional<FileStamp> StampOf(const std::wstring& datFileName);
    // Under the lock: forgets the values read.
    void ForgetValues();
    // Under the lock: true when the values kept are those of `datFileName` as last examined.
    bool Current(const std::wstring& datFileName) const;

    std::mutex m_Lock;
    std::wstring m_szFile; // the file examined; empty: none
    FileStamp m_Stamp;
    // The name of the file as its folders spell it (GetLongPathNameW), which is found without
    // comparing names regardless of case: the examination costs a fraction.
    std::wstring m_szNamedPath, m_szSpelledPath;
    std::optional<std::pair<std::wstring, int>> m_InkColorNum; // model, value
    std::optional<std::pair<bool, std::wstring>> m_LanguageSection;
    struct SectionValue {
        std::wstring section;
        std::wstring key;
        UINT value;
    };
    std::vector<SectionValue> m_SectionValues;
};

} // namespace vig
