#pragma once
// The owner-drawn ink-order buttons: on the highlight colour RGB(255, 204, 0) with a 3-D frame, an
// optional icon at the left and the caption taken once at start-up (resource string 31299) as one
// centred line in "MS Sans Serif" 9 point bold.

#include "portable/ids/StringIds.h"
#include "win/Handles.h"

#include <windows.h>

#include <string>

namespace vig {

class CIconButton {
public:
    static constexpr COLORREF kFace = RGB(255, 204, 0);

    // Takes the caption from the resource module and makes the font; false when the button is missing.
    bool Initialize(HWND button, HMODULE resources);
    // An icon drawn at the left (not owned; null for none).
    void SetIcon(HICON icon) { m_hIcon = icon; }
    const std::wstring& Caption() const { return m_szCaption; }
    HWND Handle() const { return m_hWnd; }
    // WM_DRAWITEM for this button; false for any other control.
    bool Draw(const DRAWITEMSTRUCT* draw) const;

private:
    HWND m_hWnd = nullptr;
    std::wstring m_szCaption;
    UniqueFont m_hFont;
    HICON m_hIcon = nullptr;
};

} // namespace vig
