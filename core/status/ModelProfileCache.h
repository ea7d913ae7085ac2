#pragma once
// The model profile's values that every status classification of a monitoring session reads: the
// model's "INKCOLORNUM", the language section and that section's trouble-shooting flags. They are
// read from the file once and again only when its last-write time or size changed. While tracing
// is on each question reads the file, so the log shows every read as it always has. Safe across
// threads.

#include <windows.h>

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vig {

class ModelProfileCache {
public:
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

    // Under the lock: false when the file cannot be examined (then nothing is cached); otherwise the
    // values are those of `datFileName` as it is now.
    bool Current(const std::wstring& datFileName);

    std::mutex m_Lock;
    std::wstring m_szFile;
    FileStamp m_Stamp;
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
