#include "win/WinText.h"

#include <climits>

namespace vig {

std::wstring ToWide(std::u16string_view text)
{
    // The cast relies on both character types having the same size, which the header asserts; the
    // units are copied unchanged.
    return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

std::u16string ToU16(std::wstring_view text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

std::wstring FromCodePage(std::string_view bytes, UINT codePage)
{
    // The system call takes an int length and fails on 0, so both cases end here.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return {};
    const int in = static_cast<int>(bytes.size());
    const int needed = ::MultiByteToWideChar(codePage, 0, bytes.data(), in, nullptr, 0);
    if (needed <= 0) return {};
    std::wstring out(static_cast<std::size_t>(needed), L'\0');
    const int written = ::MultiByteToWideChar(codePage, 0, bytes.data(), in, out.data(), needed);
    out.resize(written > 0 ? static_cast<std::size_t>(written) : 0u);
    return out;
}

std::string ToCodePage(std::wstring_view text, UINT codePage)
{
    if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) return {};
    const int in = static_cast<int>(text.size());
    // The last two arguments must be null for CP_UTF8.
    const int needed = ::WideCharToMultiByte(codePage, 0, text.data(), in, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return {};
    std::string out(static_cast<std::size_t>(needed), '\0');
    const int written = ::WideCharToMultiByte(codePage, 0, text.data(), in, out.data(), needed, nullptr, nullptr);
    out.resize(written > 0 ? static_cast<std::size_t>(written) : 0u);
    return out;
}

bool FileExists(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so the directory bit alone would make a missing
    // path look like a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring JoinPath(std::wstring_view dir, std::wstring_view name)
{
    if (dir.empty()) return std::wstring(name);
    std::wstring out(dir);
    out += L'\\';
    out += name;
    return out;
}

bool IsFullPath(std::wstring_view path) noexcept
{
    const bool drive = path.size() > 2 && path[1] == L':' && path[2] == L'\\' &&
                       ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
    const bool share = path.size() > 2 && path[0] == L'\\' && path[1] == L'\\' && path[2] != L'\\';
    return drive || share;
}

bool IsBareFileName(std::wstring_view name) noexcept
{
    return !name.empty() && name.find_first_of(L"\\/:") == std::wstring_view::npos && name != L"." && name != L"..";
}

} // namespace vig
