/*
 * Wraps the Win32 path, file and folder calls so that callers get plain strings and booleans, and
 * an exception where a step fails. Conditions a caller can expect, such as a missing file on
 * removal, come back as false instead. JoinPath and ParentFolder only handle text; the other
 * functions ask the system.
 */
#include "Files.h"

#include "Owned.h"
#include "SetupError.h"

#include <vector>

namespace vigsim {

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name)
{
    if (folder.empty()) return name;
    if (folder.back() == L'\\' || folder.back() == L'/') return folder + name;
    return folder + L'\\' + name;
}

std::wstring ParentFolder(const std::wstring& path)
{
    // Either kind of slash counts. The slash itself is dropped, so C:\a\b gives C:\a and C:\a
    // gives C:.
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring FullPath(const std::wstring& path)
{
    // Long enough for any path the spooler's folders hold; longer ones are refused.
    std::vector<wchar_t> buffer(32768);
    const DWORD length = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length == 0 || length >= buffer.size()) FailWithLastError(L"cannot make a full path of", path);
    std::wstring full(buffer.data(), length);
    for (wchar_t& c : full)
        if (c == L'/') c = L'\\';
    while (full.size() > 3 && full.back() == L'\\') full.pop_back();
    return full;
}

std::wstring ProgramFolder()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) FailWithLastError(L"cannot find this program's file name");
        // A truncated name fills the whole buffer and returns its size, so only a shorter length
        // proves the name complete. Otherwise the buffer doubles from 260 until it has reached
        // 32768 characters or more.
        if (length < buffer.size()) return ParentFolder(std::wstring(buffer.data(), length));
        if (buffer.size() >= 32768) FailWithError(L"this program's file name is too long", ERROR_INSUFFICIENT_BUFFER);
        buffer.resize(buffer.size() * 2);
    }
}

bool FileExists(const std::wstring& path)
{
    // Any failure to read the attributes, not just a missing file, counts as "does not exist".
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FolderExists(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void MakeFolders(const std::wstring& folder)
{
    if (folder.empty() || FolderExists(folder)) return;
    // Parents come first, since CreateDirectoryW makes one level only. The recursion ends at a
    // folder that exists or at an empty path.
    MakeFolders(ParentFolder(folder));
    if (!::CreateDirectoryW(folder.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
        FailWithLastError(L"cannot create folder", folder);
}

std::string ReadFileHead(const std::wstring& path, std::size_t maxBytes, bool wholeFile)
{
    OwnedFile file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) FailWithLastError(L"cannot open", path);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.Get(), &size)) FailWithLastError(L"cannot size", path);
    if (size.QuadPart < 0 || (wholeFile && static_cast<unsigned long long>(size.QuadPart) > maxBytes))
        FailWithError(L"\"" + path + L"\" is larger than " + std::to_wstring(maxBytes) + L" bytes", ERROR_FILE_TOO_LARGE);
    // The smaller of file size and limit: a 10-byte file with a limit of 64 gives 10, a 100-byte
    // one gives 64.
    const std::size_t wanted =
        static_cast<unsigned long long>(size.QuadPart) < maxBytes ? static_cast<std::size_t>(size.QuadPart) : maxBytes;
    std::string bytes(wanted, '\0');
    std::size_t filled = 0;
    while (filled < wanted) {
        DWORD read = 0;
        const DWORD chunk = static_cast<DWORD>(wanted - filled < (1u << 20) ? wanted - filled : (1u << 20));
        if (!::ReadFile(file.Get(), bytes.data() + filled, chunk, &read, nullptr))
            FailWithLastError(L"cannot read", path);
        // The file may shrink after it was sized, as writers are not shut out. Reading then ends
        // early and the resize below drops the unfilled zero bytes.
        if (read == 0) break;
        filled += read;
    }
    bytes.resize(filled);
    return bytes;
}

void CopyOver(const std::wstring& from, const std::wstring& to)
{
    if (!::CopyFileW(from.c_str(), to.c_str(), FALSE)) {
        // Fetched before the message is built, because string work could change the thread's last
        // error.
        const DWORD error = ::GetLastError();
        FailWithError(L"cannot copy \"" + from + L"\" to \"" + to + L"\"", error);
    }
}

bool RemoveFile(const std::wstring& path)
{
    if (::DeleteFileW(path.c_str())) return true;
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return false;
    FailWithError(L"cannot remove \"" + path + L"\"", error);
}

bool RemoveEmptyFolder(const std::wstring& path)
{
    if (::RemoveDirectoryW(path.c_str())) return true;
    const DWORD error = ::GetLastError();
    // A folder that still holds something is left alone, which lets callers try a removal without
    // looking inside first.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_DIR_NOT_EMPTY) return false;
    FailWithError(L"cannot remove folder \"" + path + L"\"", error);
}

} // namespace vigsim
