/*
 * Loads string resources into std::wstring with a buffer that grows until the text fits.
 * CResString and ResText are thin wrappers that turn a failure into an empty text.
 */
#include "resource/ResString.h"

#include "resource/ResourceModule.h"

#include <cstdio>
#include <iterator>

namespace vig {

namespace {

constexpr int kFirstChars = 512;
constexpr int kGrowChars = 256;
// String resources hold at most 65535 characters; the loop stops before going further.
constexpr int kMaxChars = 65536 + kGrowChars;

} // namespace

bool LoadResString(std::wstring& text, UINT id, HMODULE module)
{
    text.clear();
    const HMODULE from = module ? module : CurrentResourceModule();
    if (!from) return false;
    std::wstring buffer;
    // LoadStringW cuts silently and then returns chars - 1. A result of 511 from the first pass
    // may therefore be a cut string, so it is read again with 768 characters; 510 is accepted at
    // once.
    for (int chars = kFirstChars; chars <= kMaxChars; chars += kGrowChars) {
        buffer.assign(static_cast<std::size_t>(chars), L'\0');
        const int length = ::LoadStringW(from, id, buffer.data(), chars);
        // Zero covers both a missing string and an empty one.
        if (length <= 0) return false;
        if (length < chars - 1) {
            text.assign(buffer.data(), static_cast<std::size_t>(length));
            return true;
        }
    }
    return false;
}

CResString::CResString(UINT id)
{
    if (LoadResString(m_szText, id)) return;
    wchar_t line[64];
    std::swprintf(line, std::size(line), L"Warning: implicit LoadString(%u) failed\n", id);
    ::OutputDebugStringW(line);
}

std::wstring ResText(UINT id, HMODULE module)
{
    std::wstring text;
    LoadResString(text, id, module);
    return text;
}

} // namespace vig
