#include "order/portable/PackagePlacement.h"

namespace vig::order {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kAreaWidthMm = 80.0;
constexpr double kAreaHeightMm = 100.0;

// Centred in `room`; a negative start (the picture is larger) becomes 0. The sign is tested, not a
// single bit of the value.
int CentreStart(int room, int size) noexcept
{
    const int start = (room - size) / 2;
    return start < 0 ? 0 : start;
}

// Truncated toward zero; a negative place becomes 0.
int PaperStart(double areaMm, double sizeDots, double dotsPerMm) noexcept
{
    const double start = (areaMm - sizeDots / dotsPerMm) * 0.5 * dotsPerMm;
    const int truncated = static_cast<int>(start);
    return truncated < 0 ? 0 : truncated;
}

} // namespace

PictureOrigin CentreInItem(int itemWidth, int itemHeight, int bitmapWidth, int bitmapHeight) noexcept
{
    return {CentreStart(itemWidth, bitmapWidth), CentreStart(itemHeight, bitmapHeight)};
}

PrintRect PlaceOnPaper(int bitmapWidth, int bitmapHeight, int screenDpiX, int screenDpiY, int printerDpiX,
                       int printerDpiY) noexcept
{
    if (screenDpiX <= 0 || screenDpiY <= 0 || printerDpiX <= 0 || printerDpiY <= 0) return {};
    const double dx = printerDpiX / kMillimetresPerInch;
    const double dy = printerDpiY / kMillimetresPerInch;
    const double width = static_cast<double>(bitmapWidth) * printerDpiX / screenDpiX;
    const double height = static_cast<double>(bitmapHeight) * printerDpiY / screenDpiY;
    PrintRect rect;
    rect.x = PaperStart(kAreaWidthMm, width, dx);
    rect.y = PaperStart(kAreaHeightMm, height, dy);
    rect.width = static_cast<int>(width);
    rect.height = static_cast<int>(height);
    return rect;
}

} // namespace vig::order
