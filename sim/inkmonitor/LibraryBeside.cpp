#include "LibraryBeside.h"

#include <string>

namespace vigsim {

namespace {

std::wstring Folder(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring ProgramPath()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(path, length) : std::wstring();
}

std::wstring SystemFolder()
{
    wchar_t path[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryW(path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(path, length) + L"\\" : std::wstring();
}

} // namespace

HMODULE LoadLibraryBeside(const wchar_t* fileName, const InkMonitorLog& log)
{
    for (const std::wstring& folder : {Folder(ProgramPath()), SystemFolder()}) {
        if (folder.empty()) continue;
        const std::wstring path = folder + fileName;
        if (HMODULE module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
            log.Line(L"library", path);
            return module;
        }
    }
    log.Line(L"outcome", L"library not loaded");
    return nullptr;
}

} // namespace vigsim
