#pragma once
// The font that every dialog of the library uses in place of its template's font, for the dialog
// and all its child windows. No substitute is set until the library chooses one; then each dialog
// gets it as it starts (CModelessDialog applies it on WM_INITDIALOG).

#include <windows.h>

namespace vig {

// `font` stays the caller's and must outlive every dialog that uses it; null ends the substitution.
void SetSharedDialogFont(HFONT font) noexcept;
HFONT SharedDialogFont() noexcept;

// Gives `dialog` and all its child windows the shared font; does nothing while none is set.
void ApplySharedDialogFont(HWND dialog) noexcept;

} // namespace vig
