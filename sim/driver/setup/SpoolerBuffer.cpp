/*
 * Copies strings out of a spooler answer without reading past its block: Span() checks the pointer
 * and says how many characters follow it, and both readers stop there.
 */
#include "SpoolerBuffer.h"

namespace vigsim {
namespace {

// The characters from `text` to the block's end; null when `text` lies outside the block.
const wchar_t* Span(const std::vector<BYTE>& bytes, const wchar_t* text, std::size_t& available) noexcept
{
    const auto* begin = bytes.data();
    const auto* at = reinterpret_cast<const BYTE*>(text);
    if (!text || bytes.empty() || at < begin || at >= begin + bytes.size()) return nullptr;
    // Rounds down to whole characters: 7 bytes left give 3.
    available = static_cast<std::size_t>(begin + bytes.size() - at) / sizeof(wchar_t);
    return text;
}

} // namespace

std::wstring SpoolerBuffer::String(const wchar_t* text) const
{
    std::size_t available = 0;
    if (!Span(bytes_, text, available)) return {};
    for (std::size_t i = 0; i < available; ++i)
        if (text[i] == L'\0') return std::wstring(text, i);
    // No terminator before the block's end: the text is dropped, not cut.
    return {};
}

std::vector<std::wstring> SpoolerBuffer::StringList(const wchar_t* text) const
{
    std::vector<std::wstring> list;
    std::size_t available = 0;
    if (!Span(bytes_, text, available)) return list;
    std::size_t start = 0;
    for (std::size_t i = 0; i < available; ++i) {
        if (text[i] != L'\0') continue;
        // In "a\0b\0\0" the terminator at 4 meets start 4 and ends the list.
        if (i == start) break;
        list.emplace_back(text + start, i - start);
        start = i + 1;
    }
    return list;
}

} // namespace vigsim
