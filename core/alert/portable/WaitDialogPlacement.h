#pragma once
// Where the double-sided printing dialog goes: at the status window's top-left corner, moved left
// and up as far as needed to stay inside the screen. Byte-only, so it is tested natively.

namespace vig {

struct DialogOrigin {
    int x = 0;
    int y = 0;
};

// `ownerLeft`, `ownerTop`: the status window's corner; `width`, `height`: the dialog's size;
// `screenWidth`, `screenHeight`: the full-screen size (the height with one caption height added).
// A dialog larger than the screen goes to its edge at 0.
DialogOrigin PlaceAtOwnerCorner(int ownerLeft, int ownerTop, int width, int height, int screenWidth,
                                int screenHeight) noexcept;

} // namespace vig
