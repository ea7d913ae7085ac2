#pragma once
// Where the status window goes on the screen. Outside the pop-up position mode it is centred; in it
// the window takes the place saved in the printer's user key ("PopupPOSX", "PopupPOSY"), or the
// fallback of its type when that lies off the screen, and every move is saved there. Wherever it
// goes, it then lies whole inside the work area of its monitor.

#include <windows.h>

#include <string>

namespace vig {

class CPopupPlacement {
public:
    // `userKey`: the printer's key under HKEY_CURRENT_USER, empty when not known.
    void SetUserKey(const std::wstring& userKey) { m_szUserKey = userKey; }
    void SetPopupMode(bool on) { m_bPopupPosMode = on; }
    bool IsPopupMode() const { return m_bPopupPosMode; }

    // Places the window of `dialogType` (1 to 4).
    void Place(HWND window, int dialogType);
    // WM_MOVE: a visible window in the pop-up position mode saves its place.
    void OnMove(HWND window);

private:
    void Save(HWND window);

    std::wstring m_szUserKey;
    bool m_bPopupPosMode = false;
};

} // namespace vig
