#include "InkMonitorLog.h"

#include "Owned.h"

#include <windows.h>

#include <string>

namespace vigsim {

namespace {

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    std::wstring folder(path, length);
    const std::size_t slash = folder.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash + 1);
}

std::wstring Escaped(const std::wstring& text)
{
    std::wstring out;
    for (wchar_t c : text) {
        if (c == L'\\')
            out += L"\\\\";
        else if (c == L'\r')
            out += L"\\r";
        else if (c == L'\n')
            out += L"\\n";
        else
            out += c;
    }
    return out;
}

std::string Utf8(const std::wstring& text)
{
    if (text.empty()) return {};
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                              nullptr);
    return bytes;
}

} // namespace

InkMonitorLog::InkMonitorLog() : InkMonitorLog(L"PXINKMON_LOG", L"PXINKMON.LOG") {}

InkMonitorLog::InkMonitorLog(const wchar_t* environmentName, const wchar_t* fileName)
{
    wchar_t named[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(environmentName, named, MAX_PATH);
    m_path = length > 0 && length < MAX_PATH ? std::wstring(named, length) : ProgramFolder() + fileName;
}

void InkMonitorLog::Line(const std::wstring& key, const std::wstring& value) const
{
    const std::string line = Utf8(key + L" " + Escaped(value)) + "\n";
    const OwnedFile file(::CreateFileW(m_path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    DWORD written = 0;
    ::WriteFile(file.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

} // namespace vigsim
