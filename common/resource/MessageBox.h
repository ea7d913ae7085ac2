#pragma once
// Message boxes that read right to left when their text or caption is in a right-to-left script.

#include <windows.h>

namespace vig {

// True when a character of `text` has the right-to-left type (C2_RIGHTTOLEFT of CT_CTYPE2 under the
// system's default locale).
bool HasRightToLeftText(const wchar_t* text);

// `style` plus MB_RTLREADING | MB_RIGHT when the text or the caption has a right-to-left character.
UINT MessageBoxStyleFor(const wchar_t* text, const wchar_t* caption, UINT style);

// MessageBoxW with that style; returns the button pressed.
int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT style);

} // namespace vig
