#include "window/MarkPicture.h"

#include "win/Handles.h"
#include "win/MemoryDc.h"
#include "win/SelectedObject.h"

namespace vig {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWarningYellow = RGB(255, 204, 0);
constexpr COLORREF kErrorRed = RGB(220, 0, 0);

// One picture of the mark: with `mask`, the shape in black; otherwise in its colours.
void DrawShape(HDC dc, MarkKind kind, int size, bool mask)
{
    const RECT all{0, 0, size, size};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    const COLORREF body = mask ? kBlack : (kind == MarkKind::Warning ? kWarningYellow : kErrorRed);
    const COLORREF edge = mask ? kBlack : (kind == MarkKind::Warning ? kBlack : RGB(128, 0, 0));
    const COLORREF sign = mask ? kBlack : (kind == MarkKind::Warning ? kBlack : kWhite);
    const UniqueBrush brush(::CreateSolidBrush(body));
    const UniquePen pen(::CreatePen(PS_SOLID, 1, edge));
    const SelectedObject brushIn(dc, brush.Get());
    const SelectedObject penIn(dc, pen.Get());
    const int last = size - 1;
    if (kind == MarkKind::Warning) {
        const POINT triangle[] = {{last / 2, 0}, {last, last}, {0, last}};
        ::Polygon(dc, triangle, 3);
    } else {
        ::Ellipse(dc, 0, 0, size, size);
    }
    // The sign inside: a bold "!" for a warning, a thin "x" for an error (a bold one would fill
    // the small disc).
    const UniquePen signPen(::CreatePen(PS_SOLID, kind == MarkKind::Warning && size >= 10 ? 2 : 1, sign));
    const SelectedObject signIn(dc, signPen.Get());
    const int middle = size / 2;
    if (kind == MarkKind::Warning) {
        ::MoveToEx(dc, middle, size / 3, nullptr);
        ::LineTo(dc, middle, size * 2 / 3);
        ::MoveToEx(dc, middle, size * 5 / 6, nullptr);
        ::LineTo(dc, middle, size * 5 / 6 + 1);
    } else {
        // A cross inside the disc, with a red ring around it.
        const int a = size * 3 / 10;
        const int b = size - a;
        for (const int shift : {0, 1}) {
            ::MoveToEx(dc, a + shift, a, nullptr);
            ::LineTo(dc, b + shift, b);
            ::MoveToEx(dc, b - 1 - shift, a, nullptr);
            ::LineTo(dc, a - 1 - shift, b);
        }
    }
}

} // namespace

void DrawMeterMark(HDC dc, MarkKind kind, int x, int y, int size) noexcept
{
    const MemoryDc mask(dc, size, size);
    const MemoryDc image(dc, size, size);
    if (!mask.IsValid() || !image.IsValid()) return;
    DrawShape(mask.Get(), kind, size, true);
    DrawShape(image.Get(), kind, size, false);
    ::BitBlt(dc, x, y, size, size, mask.Get(), 0, 0, MERGEPAINT);
    ::BitBlt(dc, x, y, size, size, image.Get(), 0, 0, SRCAND);
}

} // namespace vig
