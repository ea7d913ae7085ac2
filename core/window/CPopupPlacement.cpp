/*
 * Places the status window and remembers where the user moved it. Place either centres the window
 * or reads the saved corner and lets PlacePopup choose, then pushes the result into the work area.
 * OnMove and Save write the corner back, so the next Place finds it.
 */
#include "window/CPopupPlacement.h"

#include "registry/RegistryKey.h"
#include "win/Window.h"
#include "window/portable/PopupPosition.h"

namespace vig {

namespace {

constexpr wchar_t kPosX[] = L"PopupPOSX";
constexpr wchar_t kPosY[] = L"PopupPOSY";

} // namespace

void CPopupPlacement::Place(HWND window, int dialogType)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int screenWidth = ::GetSystemMetrics(SM_CXFULLSCREEN);
    // SM_CYFULLSCREEN is the client height of a full-screen window, so the caption height is added
    // back.
    const int screenHeight = ::GetSystemMetrics(SM_CYFULLSCREEN) + ::GetSystemMetrics(SM_CYCAPTION);
    if (!m_bPopupPosMode) {
        const PopupPlacement centre = CentredPlace(width, height, screenWidth, screenHeight);
        ::SetWindowPos(window, nullptr, centre.x, centre.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Window(window).KeepInWorkArea();
        return;
    }
    // These stay in force when the user key is empty or does not open, and they are the defaults
    // for a missing value.
    int savedX = kUnsavedPosition, savedY = kUnsavedPosition;
    RegistryKey key(HKEY_CURRENT_USER, m_szUserKey);
    if (!m_szUserKey.empty() && key.Open()) {
        savedX = static_cast<int>(key.ReadNumber(kPosX, kUnsavedPosition));
        savedY = static_cast<int>(key.ReadNumber(kPosY, kUnsavedPosition));
    }
    const PopupPlacement place = PlacePopup(savedX, savedY, width, height, screenWidth, screenHeight, dialogType);
    // Moving writes the place back through WM_MOVE. The full-screen size may reach under the taskbar
    // (or past the screen, as Wine reports it): the window then moves up and left into the work area.
    ::SetWindowPos(window, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Window(window).KeepInWorkArea();
    // Save reads the window's rectangle anew, so what is stored is the place after the work area
    // correction.
    if (place.fallbackUsed) Save(window);
}

void CPopupPlacement::OnMove(HWND window)
{
    if (m_bPopupPosMode && ::IsWindowVisible(window)) Save(window);
}

void CPopupPlacement::Save(HWND window)
{
    if (!m_bPopupPosMode || m_szUserKey.empty()) return;
    RECT rect{};
    ::GetWindowRect(window, &rect);
    RegistryKey key(HKEY_CURRENT_USER, m_szUserKey, KEY_READ | KEY_WRITE);
    if (!key.Open()) return;
    // A negative coordinate survives the cast: -8 is stored as 0xFFFFFFF8 and becomes -8 again in
    // Place.
    key.WriteNumber(kPosX, static_cast<DWORD>(rect.left));
    key.WriteNumber(kPosY, static_cast<DWORD>(rect.top));
}

} // namespace vig
