#pragma once
// The model profile's values that every status classification of a monitoring session reads: the
// model's "INKCOLORNUM", the language section and that section's trouble-shooting flags. They are
// read from the file once and again only when it changed: its last-write time or size differs, or
// the file was deleted or replaced. Each poll examines the file once, before its questions, through
// a handle held open (sharing everything), which needs no lookup of the path. While tracing is on
// each question reads the file, so the log shows every read as it always has. Safe across threads.

#include "win/Handles.h"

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

    // Under the lock: the stamp of the file held open; none when it is gone (deleted or replaced:
    // no name links to it any more) or cannot be examined.
    std::optional<FileStamp> HeldStamp() const;
    // Under the lock: holds `datFileName` open and takes its stamp; false when it cannot be opened.
    bool Hold(const std::wstring& datFileName);
    // Under the lock: forgets the values read.
    void ForgetValues();
    // Under the lock: true when the values kept are those of `datFileName` as last examined.
    bool Current(const std::wstring& datFileName) const;

    std::mutex m_Lock;
    std::wstring m_szFile; // the file held and examined; empty: none
    UniqueHandle m_hFile;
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
