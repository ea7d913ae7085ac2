/*
 * Adds right-to-left layout flags to a message box when the character types of its text or caption
 * call for them.
 */
#include "resource/MessageBox.h"

#include <climits>
#include <cwchar>
#include <vector>

namespace vig {

bool HasRightToLeftText(const wchar_t* text)
{
    if (!text || !*text) return false;
    const std::size_t length = std::wcslen(text);
    if (length > static_cast<std::size_t>(INT_MAX)) return false;
    std::vector<WORD> types(length, 0);
    if (!::GetStringTypeExW(LOCALE_SYSTEM_DEFAULT, CT_CTYPE2, text, static_cast<int>(length), types.data()))
        return false;
    // CT_CTYPE2 values are distinct codes, not combinable bits, so they are compared with
    // equality. One right-to-left character anywhere is enough, even in otherwise Latin text.
    for (WORD type : types)
        if (type == C2_RIGHTTOLEFT) return true;
    return false;
}

UINT MessageBoxStyleFor(const wchar_t* text, const wchar_t* caption, UINT style)
{
    if (HasRightToLeftText(text) || HasRightToLeftText(caption)) style |= MB_RTLREADING | MB_RIGHT;
    return style;
}

int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT style)
{
    return ::MessageBoxW(owner, text, caption, MessageBoxStyleFor(text, caption, style));
}

} // namespace vig
