/*
 * Reads the product version string out of a file's version resource. The whole resource is copied
 * into one buffer, its first translation entry supplies a language and a code page, and those two
 * numbers form the name of the string table to query. QueryValue hands out pointers into that
 * buffer, so the buffer must outlive them. The result is cleared on entry and filled only on
 * success.
 */
#include "resource/FileVersion.h"

#include "win/WinText.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <iterator>
#include <vector>

namespace vig {

namespace {

// Version resources are small; anything larger is not one.
constexpr DWORD kMaxVersionBytes = 1u << 20;

// A value of the version block; null unless it lies wholly inside the block.
const BYTE* QueryValue(const std::vector<BYTE>& block, const wchar_t* subBlock, UINT& length)
{
    void* value = nullptr;
    length = 0;
    if (!::VerQueryValueW(block.data(), subBlock, &value, &length) || !value) return nullptr;
    const BYTE* begin = static_cast<const BYTE*>(value);
    if (begin < block.data() || begin >= block.data() + block.size()) return nullptr;
    return begin;
}

} // namespace

bool GetFileVersionString(const std::wstring& file, std::wstring& version)
{
    version.clear();
    if (file.empty()) return false;
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0 || size > kMaxVersionBytes) return false;
    std::vector<BYTE> block(size, 0);
    if (!::GetFileVersionInfoW(file.c_str(), 0, size, block.data())) return false;

    UINT length = 0;
    const BYTE* translation = QueryValue(block, L"\\VarFileInfo\\Translation", length);
    // QueryValue vouches only for the first byte of a value, so the four bytes read below are also
    // measured against the end of the block.
    const std::size_t available = translation ? static_cast<std::size_t>(block.data() + block.size() - translation) : 0;
    if (!translation || length < 2 * sizeof(WORD) || available < 2 * sizeof(WORD)) return false;
    // Both halves are little-endian words: the bytes 09 04 B0 04 give 0x0409 and 0x04B0, and the
    // query becomes \StringFileInfo\040904B0\ProductVersion.
    const unsigned language = translation[0] | (translation[1] << 8);
    const unsigned codePage = translation[2] | (translation[3] << 8);

    wchar_t subBlock[64];
    std::swprintf(subBlock, std::size(subBlock), L"\\StringFileInfo\\%04X%04X\\ProductVersion", language, codePage);
    const BYTE* text = QueryValue(block, subBlock, length);
    if (!text) return false;
    // The length counts characters; the text ends at its terminator or the block's end, whichever is first.
    const std::size_t room = static_cast<std::size_t>(block.data() + block.size() - text) / sizeof(wchar_t);
    const std::size_t limit = length < room ? length : room;
    std::wstring value;
    for (std::size_t i = 0; i < limit; ++i) {
        // Building each character from two bytes avoids relying on the alignment of the text
        // inside the byte buffer.
        const wchar_t c = static_cast<wchar_t>(text[2 * i] | (text[2 * i + 1] << 8));
        if (c == L'\0') break;
        value.push_back(c);
    }
    if (value.empty() || !FitsPathBuffer(value)) return false;
    version = std::move(value);
    return true;
}

} // namespace vig
