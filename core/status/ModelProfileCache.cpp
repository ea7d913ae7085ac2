#include "status/ModelProfileCache.h"

#include "resource/LanguageSection.h"
#include "status/InkColorNum.h"
#include "trace/TraceScope.h"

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

bool ModelProfileCache::Current(const std::wstring& datFileName)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (datFileName.empty() || !::GetFileAttributesExW(datFileName.c_str(), GetFileExInfoStandard, &data)) {
        m_szFile.clear();
        return false;
    }
    FileStamp stamp;
    stamp.lastWrite = data.ftLastWriteTime;
    stamp.size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (datFileName != m_szFile || !(stamp == m_Stamp)) {
        m_szFile = datFileName;
        m_Stamp = stamp;
        m_InkColorNum.reset();
        m_LanguageSection.reset();
        m_SectionValues.clear();
    }
    return true;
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
