/*
 * Tests each saved coordinate by itself, so one axis can take the fallback while the other keeps
 * its saved value.
 */
#include "window/portable/PopupPosition.h"

namespace vig {

PopupPlacement PlacePopup(int savedX, int savedY, int width, int height, int screenWidth, int screenHeight,
                          int dialogType)
{
    const bool corner = dialogType == 3 || dialogType == 4;
    const int fallbackX = corner ? screenWidth - width : (screenWidth - width) / 2;
    const int fallbackY = corner ? screenHeight - height : (screenHeight - height) / 2;
    // A coordinate that was never saved reads as 0x70000000, which is beyond the width or height
    // of a real screen and so takes the fallback.
    PopupPlacement place{savedX, savedY, false};
    // Wide arithmetic: a saved value may be anything another program wrote.
    if (savedX > screenWidth || static_cast<long long>(savedX) + width < 0) {
        place.x = fallbackX;
        place.fallbackUsed = true;
    }
    if (savedY > screenHeight || static_cast<long long>(savedY) + height < 0) {
        place.y = fallbackY;
        place.fallbackUsed = true;
    }
    return place;
}

} // namespace vig
