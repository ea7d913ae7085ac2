#include "window/portable/PopupPosition.h"

#include "window/portable/DialogTypeLayout.h"

namespace vig {

PopupPlacement CentredPlace(int width, int height, int screenWidth, int screenHeight)
{
    return {(screenWidth - width) / 2, (screenHeight - height) / 2, false};
}

PopupPlacement PlacePopup(int savedX, int savedY, int width, int height, int screenWidth, int screenHeight,
                          int dialogType)
{
    const bool corner = dialogType == kDialogTypeProgress || dialogType == kDialogTypeHideProgress;
    const PopupPlacement centre = CentredPlace(width, height, screenWidth, screenHeight);
    const int fallbackX = corner ? screenWidth - width : centre.x;
    const int fallbackY = corner ? screenHeight - height : centre.y;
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
