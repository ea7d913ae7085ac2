#pragma once
// Conversions between the portable UTF-16 strings, Windows wide strings and code-page text.

#include <windows.h>

#include <string>
#include <string_view>

namespace vig {

// Names and paths live in buffers of this many characters, terminator included.
constexpr std::size_t kMaxPathChars = MAX_PATH;

// True when `text` fits a name or path buffer with its terminator.
inline bool FitsPathBuffer(std::wstring_view text) noexcept { return text.size() < kMaxPathChars; }

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 code units");

std::wstring ToWide(std::u16string_view text);
std::u16string ToU16(std::wstring_view text);

std::wstring FromCodePage(std::string_view bytes, UINT codePage = CP_ACP);
std::string ToCodePage(std::wstring_view text, UINT codePage = CP_ACP);

bool FileExists(const std::wstring& path);
bool DirectoryExists(const std::wstring& path);

// `dir` + "\" + `name`, or `name` alone when `dir` is empty.
std::wstring JoinPath(std::wstring_view dir, std::wstring_view name);

// "X:\..." or "\\server\share\...": a path that neither the current folder nor a search completes.
bool IsFullPath(std::wstring_view path) noexcept;

// A file name without any folder ("BDAPI.DLL").
bool IsBareFileName(std::wstring_view name) noexcept;

} // namespace vig
