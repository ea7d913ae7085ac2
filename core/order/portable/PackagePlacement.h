#pragma once
// Where the package picture goes: centred in the pop-up's picture control, and on paper centred in
// an area 80 mm wide and 100 mm high at the printable page's top-left corner, keeping the size it
// has on screen. Byte-only, so it is tested natively.

namespace vig::order {

struct PictureOrigin {
    int x = 0;
    int y = 0;
};

// The picture's origin inside an item of `itemWidth` x `itemHeight`: centred (integer division); a
// side on which the picture is larger than the item starts at 0.
PictureOrigin CentreInItem(int itemWidth, int itemHeight, int bitmapWidth, int bitmapHeight) noexcept;

struct PrintRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The picture on paper, in printer pixels: its size scaled from the screen's resolution to the
// printer's, its place centred in the 80 x 100 mm area (a side larger than the area starts at 0).
// Resolutions are pixels per inch; a resolution that is not positive gives an empty rectangle.
PrintRect PlaceOnPaper(int bitmapWidth, int bitmapHeight, int screenDpiX, int screenDpiY, int printerDpiX,
                       int printerDpiY) noexcept;

} // namespace vig::order
