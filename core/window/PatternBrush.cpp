/*
 * Builds 8 x 8 two-colour GDI brushes. MakePatternBrush asks a pixel function for each cell,
 * writes the answers into a 32-bit DIB section and makes the brush from that. The three functions
 * at the end are such pixel functions and depend only on their arguments.
 */
#include "window/PatternBrush.h"

#include <cstdint>

namespace vig {

namespace {

constexpr int kSide = 8;

} // namespace

UniqueBrush MakePatternBrush(PatternPixel pixel, COLORREF first, COLORREF second) noexcept
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kSide;
    info.bmiHeader.biHeight = -kSide; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const UniqueBitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return UniqueBrush();
    auto* out = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const COLORREF c = pixel(x, y, first, second);
            // DIB pixels are 0x00RRGGBB, the reverse of COLORREF.
            out[y * kSide + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    }
    // The brush keeps its own copy of the pattern.
    return UniqueBrush(::CreatePatternBrush(bitmap.Get()));
}

COLORREF DiagonalHatch(int x, int y, COLORREF first, COLORREF second) noexcept
{
    // The sum repeats every 4 pixels, which divides 8, so the stripes join across tiles: in row 0,
    // x = 0 and 1 give `first`, 2 and 3 give `second`.
    return (x + y) % 4 < 2 ? first : second;
}

COLORREF SparseDots(int x, int y, COLORREF first, COLORREF second) noexcept
{
    // Staggered dots: column 0 has them in rows 0 and 4, column 4 in rows 2 and 6.
    return x % 4 == 0 && y % 4 == (x % 8 == 0 ? 0 : 2) ? first : second;
}

COLORREF Checkerboard(int x, int y, COLORREF first, COLORREF second) noexcept
{
    return (x + y) % 2 == 0 ? first : second;
}

} // namespace vig
