#include "win/LibraryLoad.h"

#include "win/WinText.h"

namespace vig {

namespace {

// Systems without the restricted searches answer their flags with this error.
bool SearchFlagsUnknown() { return ::GetLastError() == ERROR_INVALID_PARAMETER; }

std::wstring SystemFolderFile(const std::wstring& name)
{
    wchar_t folder[kMaxPathChars] = {};
    const UINT length = ::GetSystemDirectoryW(folder, kMaxPathChars);
    if (length == 0 || length >= kMaxPathChars) return {};
    const std::wstring path = JoinPath(std::wstring_view(folder, length), name);
    return FitsPathBuffer(path) ? path : std::wstring();
}

} // namespace

HMODULE LoadLibraryFromPath(const std::wstring& path)
{
    if (!IsFullPath(path)) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HMODULE module =
        ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    // Without the restricted searches the altered search still starts in the library's folder.
    if (!module && SearchFlagsUnknown())
        module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return module;
}

HMODULE LoadLibraryFromDefaultDirs(const std::wstring& name)
{
    if (!IsBareFileName(name)) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HMODULE module = ::LoadLibraryExW(name.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!module && SearchFlagsUnknown()) {
        // The program's folder, then the system folder, each by its full path.
        wchar_t program[kMaxPathChars] = {};
        const DWORD length = ::GetModuleFileNameW(nullptr, program, kMaxPathChars);
        if (length > 0 && length < kMaxPathChars) {
            std::wstring path(program, length);
            path = path.substr(0, path.rfind(L'\\') + 1) + name;
            if (FitsPathBuffer(path)) module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        }
        if (!module) module = LoadSystemLibrary(name);
    }
    return module;
}

HMODULE LoadSystemLibrary(const std::wstring& name)
{
    if (!IsBareFileName(name)) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HMODULE module = ::LoadLibraryExW(name.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module && SearchFlagsUnknown()) {
        const std::wstring path = SystemFolderFile(name);
        if (!path.empty()) module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    return module;
}

} // namespace vig
