#pragma once
// Where a status window in the pop-up position mode goes: its saved place, unless that lies off the
// screen, in which case the fallback of its type (centred, or the bottom right corner for the
// printing layouts). Byte-only, so it is tested natively.

namespace vig {

// A saved coordinate that was never written reads as this.
inline constexpr int kUnsavedPosition = 0x70000000;

struct PopupPlacement {
    int x = 0;
    int y = 0;
    bool fallbackUsed = false; // the new place is to be saved
};

// The centre of the screen, where a window outside the pop-up position mode goes, and the fallback of
// the pop-up and detail layouts.
PopupPlacement CentredPlace(int width, int height, int screenWidth, int screenHeight);

// `width`, `height`: the window's size; `screenWidth`, `screenHeight`: the full-screen work size
// (the height with one caption height added); `dialogType` 1 to 4.
PopupPlacement PlacePopup(int savedX, int savedY, int width, int height, int screenWidth, int screenHeight,
                          int dialogType);

} // namespace vig
