#pragma once
// A static control that draws a bitmap resource and sizes itself to it: the bitmap comes from the
// bitmap module, else the resource module. In transparent mode magenta (255, 0, 255) lets the
// background through. A list of bitmaps can be cycled, and an icon drawn over the bitmap can blink,
// both on the control's timer 20.

#include "portable/ids/TimerIds.h"
#include "ui/CSubclassedControl.h"
#include "win/Handles.h"

#include <windows.h>

#include <vector>

namespace vig {

class CAnimatedPicture : public CSubclassedControl {
public:
    static constexpr UINT kDefaultInterval = 500; // milliseconds
    static constexpr COLORREF kTransparent = RGB(255, 0, 255);

    // `bitmaps`: the bitmap module (may be null); `resources`: the resource module.
    bool Attach(HWND control, HMODULE bitmaps, HMODULE resources, bool transparent = true);
    // Shows bitmap `id` and sizes the control to it; false when it is already shown or cannot load.
    bool SetBitmap(int id);
    int BitmapId() const { return m_iBitmapId; }
    // Cycles the bitmaps in turn; an empty list stops cycling.
    void SetBitmapList(std::vector<int> ids, UINT interval = kDefaultInterval);
    // Draws icon `id` (loaded at `width` x `height` from the resource module, else the bitmap module) over the bitmap's
    // top-left corner and blinks it; a different icon restarts the blink with the icon drawn; 0 removes the icon and
    // stops blinking.
    void SetBlinkIcon(int id, int width, int height);
    int IconId() const { return m_iIconId; }
    // True while the blinking icon is drawn.
    bool IconDrawn() const { return m_iIconId != 0 && m_bIconOn; }
    // Stops the timer; the window is closing.
    void Release();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The control's own procedure sees its end too.
    void OnDestroy() override
    {
        Release();
        CSubclassedControl::OnDestroy();
    }
    void Paint(HDC dc) override;

private:
    void OnTimer();
    void UpdateTimer();
    HBITMAP LoadBitmapResource(int id) const;

    HMODULE m_hBitmaps = nullptr;
    HMODULE m_hResources = nullptr;
    bool m_bTransparent = true;
    UniqueBitmap m_hBitmap;
    UniquePalette m_hPalette; // only on 5- to 8-bit displays
    SIZE m_szSize{};
    int m_iBitmapId = 0;
    std::vector<int> m_List;
    std::size_t m_nListIndex = 0;
    UINT m_nInterval = kDefaultInterval;
    UniqueIcon m_hIcon;
    int m_iIconId = 0;
    bool m_bIconOn = false;
    bool m_bTimerRunning = false;
};

} // namespace vig
