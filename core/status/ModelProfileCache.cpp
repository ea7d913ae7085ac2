#include "status/ModelProfileCache.h"

#include "resource/LanguageSection.h"
#include "status/InkColorNum.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"

#include <algorithm>

namespace vig {

namespace {

// Profiles name a handful of trouble-shooting topics; more than this means the profile is not
// one, and the values are read from the file each time rather than kept.
constexpr std::size_t kMaxSectionValues = 64;

} // namespace

bool ModelProfileCache::FileStamp::operator==(const FileStamp& other) const
{
    return lastWrite.dwLowDateTime == other.lastWrite.dwLowDateTime &&
           lastWrite.dwHighDateTime == other.lastWrite.dwHighDateTime && size == other.size;
}

std::optional<ModelProfileCache::FileStamp> ModelProfileCache::StampOf(const std::wstring& datFileName)
{
    std::wstring spelled;
    {
        const std::lock_guard<std::mutex> lock(m_Lock);
        if (datFileName == m_szNamedPath) spelled = m_szSpelledPath;
    }
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (spelled.empty() || !::GetFileAttributesExW(spelled.c_str(), GetFileExInfoStandard, &data)) {
        // First, or the spelling is gone (a folder renamed, say): the name as given, spelled anew.
        if (!::GetFileAttributesExW(datFileName.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
        std::wstring longPath(kMaxPathChars, L'\0');
        const DWORD length = ::GetLongPathNameW(datFileName.c_str(), longPath.data(), kMaxPathChars);
        longPath.resize(length > 0 && length < kMaxPathChars ? length : 0);
        const std::lock_guard<std::mutex> lock(m_Lock);
        m_szNamedPath = datFileName;
        m_szSpelledPath = std::move(longPath);
    }
    FileStamp stamp;
    stamp.lastWrite = data.ftLastWriteTime;
    stamp.size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return stamp;
}

void ModelProfileCache::ForgetValues()
{
    m_InkColorNum.reset();
    m_LanguageSection.reset();
    m_SectionValues.clear();
}

void ModelProfileCache::Examine(const std::wstring& datFileName)
{
    if (TraceScope::IsOn()) return;
    const std::optional<FileStamp> stamp = datFileName.empty() ? std::nullopt : StampOf(datFileName);
    const std::lock_guard<std::mutex> lock(m_Lock);
    if (stamp && datFileName == m_szFile && *stamp == m_Stamp) return;
    ForgetValues();
    m_szFile = stamp ? datFileName : std::wstring();
    if (stamp) m_Stamp = *stamp;
}

bool ModelProfileCache::Current(const std::wstring& datFileName) const
{
    return !m_szFile.empty() && datFileName == m_szFile;
}

int ModelProfileCache::InkColorNum(const std::wstring& datFileName, const std::wstring& modelId)
{
    if (TraceScope::IsOn()) return ReadInkColorNum(datFileName, modelId);
    const std::lock_guard<std::mutex> lock(m_Lock);
    if (!Current(datFileName)) return ReadInkColorNum(datFileName, modelId);
    if (!m_InkColorNum || m_InkColorNum->first != modelId)
        m_InkColorNum.emplace(modelId, ReadInkColorNum(datFileName, modelId));
    return m_InkColorNum->second;
}

bool ModelProfileCache::LanguageSection(const std::wstring& datFileName, std::wstring& section)
{
    if (TraceScope::IsOn()) return GetLanguageSection(datFileName, section);
    const std::lock_guard<std::mutex> lock(m_Lock);
    if (!Current(datFileName)) return GetLanguageSection(datFileName, section);
    if (!m_LanguageSection) {
        std::wstring read;
        const bool ok = GetLanguageSection(datFileName, read);
        m_LanguageSection.emplace(ok, std::move(read));
    }
    section = m_LanguageSection->second;
    return m_LanguageSection->first;
}

UINT ModelProfileCache::SectionNumber(const std::wstring& datFileName, const std::wstring& section, const wchar_t* key)
{
    auto read = [&] { return ::GetPrivateProfileIntW(section.c_str(), key, 0, datFileName.c_str()); };
    if (TraceScope::IsOn()) return read();
    const std::lock_guard<std::mutex> lock(m_Lock);
    if (!Current(datFileName)) return read();
    const auto found = std::find_if(m_SectionValues.begin(), m_SectionValues.end(),
                                    [&](const SectionValue& v) { return v.section == section && v.key == key; });
    if (found != m_SectionValues.end()) return found->value;
    const UINT value = read();
    if (m_SectionValues.size() < kMaxSectionValues) m_SectionValues.push_back({section, key, value});
    return value;
}

} // namespace vig
