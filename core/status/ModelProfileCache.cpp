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

std::optional<ModelProfileCache::FileStamp> ModelProfileCache::HeldStamp() const
{
    FILE_STANDARD_INFO standard{};
    FILE_BASIC_INFO basic{};
    if (!m_hFile ||
        !::GetFileInformationByHandleEx(m_hFile.Get(), FileStandardInfo, &standard, sizeof standard) ||
        standard.NumberOfLinks == 0 || standard.DeletePending ||
        !::GetFileInformationByHandleEx(m_hFile.Get(), FileBasicInfo, &basic, sizeof basic))
        return std::nullopt;
    FileStamp stamp;
    stamp.lastWrite.dwLowDateTime = static_cast<DWORD>(basic.LastWriteTime.QuadPart & 0xFFFFFFFF);
    stamp.lastWrite.dwHighDateTime = static_cast<DWORD>(static_cast<ULONGLONG>(basic.LastWriteTime.QuadPart) >> 32);
    stamp.size = static_cast<ULONGLONG>(standard.EndOfFile.QuadPart);
    return stamp;
}

bool ModelProfileCache::Hold(const std::wstring& datFileName)
{
    m_szFile.clear();
    m_hFile.Reset(::CreateFileW(datFileName.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    const std::optional<FileStamp> stamp = HeldStamp();
    if (!stamp) {
        m_hFile.Reset();
        return false;
    }
    m_szFile = datFileName;
    m_Stamp = *stamp;
    return true;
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
    const std::lock_guard<std::mutex> lock(m_Lock);
    if (!datFileName.empty() && datFileName == m_szFile) {
        if (const std::optional<FileStamp> stamp = HeldStamp()) {
            if (!(*stamp == m_Stamp)) {
                m_Stamp = *stamp;
                ForgetValues();
            }
            return;
        }
    }
    ForgetValues();
    if (datFileName.empty() || !Hold(datFileName)) {
        m_szFile.clear();
        m_hFile.Reset();
    }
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
