// The track bar's painting: the sunken groove, the ticks and the 3-D thumb, drawn off-screen.
#include "window/PatternBrush.h"
#include "window/TrackBarBlock.h"
#include "window/portable/InkMeterState.h"
#include "window/portable/TrackBarLayout.h"

#include "win/Handles.h"
#include "win/MemoryDc.h"
#include "win/SelectedObject.h"

#include <algorithm>
#include <cstdint>

namespace vig {

namespace {

// LineTo leaves out the end point: from (0, 0) to (0, 3) it colours rows 0, 1 and 2. The
// coordinates of the callers below count on this.
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour)
{
    const UniquePen pen(::CreatePen(PS_SOLID, 1, colour));
    // Declared after the pen and so destroyed before it; GDI does not delete a pen that is still
    // selected.
    const SelectedObject in(dc, pen.Get());
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
}

void Tick(HDC dc, const TrackBarLayout& layout, std::int64_t position, int length)
{
    // The same centre as the thumb's, so a tick lines up with the thumb at that position.
    const int x = ThumbCentre(layout, position);
    const int top = layout.metrics.lineY + layout.metrics.tickTop;
    Line(dc, x, top, x, top + length, ::GetSysColor(COLOR_WINDOWTEXT));
}

void Groove(HDC dc, int width, const TrackBarLayout& layout)
{
    const int y = layout.metrics.lineY;
    const int left = layout.metrics.thumbWidth / 2;
    // With a width of 200, thumbWidth 10 and spareAtEnd 4, the groove runs from x = 5 to 191.
    const int right = width - layout.metrics.thumbWidth / 2 - static_cast<int>(layout.spareAtEnd);
    if (right - left < 3) return;
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    Line(dc, left, y - 1, right, y - 1, shadow);
    Line(dc, left, y - 1, left, y + 3, shadow);
    Line(dc, left + 1, y, right - 1, y, ::GetSysColor(COLOR_WINDOWTEXT));
    Line(dc, left + 1, y + 1, right - 1, y + 1, ::GetSysColor(COLOR_BTNFACE));
    Line(dc, left, y + 2, right, y + 2, highlight);
    // Drawn after the top shadow line: both cover the pixel at right - 1, y - 1, and the later
    // highlight wins that corner.
    Line(dc, right - 1, y - 1, right - 1, y + 2, highlight);
}

void Ticks(HDC dc, int width, const TrackBarState& state, const TrackBarLayout& layout)
{
    if (state.ticks) {
        // At most one tick a pixel: a fine interval over a long range keeps to multiples of itself.
        std::int64_t step = std::max(state.tickInterval, 1);
        const std::int64_t pixels = std::max(width, 1);
        // Maximum 1000, interval 3, width 100: 1000 / 3 = 333 is more than 100, so the step
        // becomes (1000 / 100 / 3 + 1) * 3 = 12, which makes 84 ticks.
        if (state.maximum / step > pixels) step = (state.maximum / pixels / step + 1) * step;
        // The maximum is left out here because it gets its own, longer tick below.
        for (std::int64_t p = 0; p < state.maximum; p += step) Tick(dc, layout, p, 3);
    }
    // Both ends are marked even when the interval ticks are switched off.
    Tick(dc, layout, 0, 4);
    Tick(dc, layout, state.maximum, 4);
    if (state.hasMark && state.marked > 0) Tick(dc, layout, state.marked, 4);
}

// The thumb has a flat top, straight sides down to `side` and two slopes that meet at `tip`. The
// body is filled first and the edges go over it, light on the left and top, dark on the right.
void Thumb(HDC dc, const TrackBarState& state, const TrackBarLayout& layout)
{
    const TrackBarMetrics& m = layout.metrics;
    const int x = ThumbCentre(layout, state.position);
    const int half = m.thumbHalfWidth;
    const int top = m.lineY - m.thumbTop;
    const int side = m.lineY + m.thumbSideBottom;
    const int tip = m.lineY + m.thumbTip;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);

    // A plain body while it rests; a checkerboard while it is dragged or the bar is disabled.
    const UniqueBrush body = state.enabled && !state.dragging ? UniqueBrush(::CreateSolidBrush(face))
                                                              : MakePatternBrush(&Checkerboard, highlight, face);
    {
        // Without a pen the fill stops short of its right boundary, so the + 1 carries the body
        // out to x + half, the column of the dark edge.
        const POINT outline[] = {
            {x - half, top}, {x + half + 1, top}, {x + half + 1, side}, {x, tip}, {x - half, side}};
        const SelectedObject brushIn(dc, body.Get());
        const SelectedObject noPen(dc, ::GetStockObject(NULL_PEN));
        ::Polygon(dc, outline, 5);
    }
    Line(dc, x - half, side, x - half, top, highlight);
    Line(dc, x - half, top, x + half, top, highlight);
    // Starts one row lower to keep the top highlight whole, and lies just inside the dark edge:
    // with half = 5, at x + 4 beside x + 5.
    Line(dc, x + half - 1, top + 1, x + half - 1, side, shadow);
    Line(dc, x + half, top, x + half, side, text);
    Line(dc, x - half, side, x, tip, shadow);
    Line(dc, x + half, side, x, tip, text);
}

} // namespace

void PaintTrackBar(HDC target, const RECT& client, const TrackBarState& state, HBRUSH background)
{
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const MemoryDc picture(target, width, height);
    // Without a picture nothing is drawn and the target keeps what it showed.
    if (!picture.IsValid()) return;
    const HDC dc = picture.Get();
    // Made only when the caller gives no brush; a brush from the caller is used but not owned
    // here.
    const UniqueBrush keyColour(background ? nullptr : ::CreateSolidBrush(kMeterKeyColour));
    const RECT all{0, 0, width, height};
    ::FillRect(dc, &all, background ? background : keyColour.Get());
    const TrackBarLayout layout = ComputeTrackBarLayout(width, height, state.maximum);
    // The order sets what covers what: the thumb comes last and lies over groove and ticks.
    Groove(dc, width, layout);
    Ticks(dc, width, state, layout);
    Thumb(dc, state, layout);
    // DrawFocusRect inverts pixels, so a second call on the same picture would erase it; the fresh
    // background of each painting rules that out.
    if (state.focused) ::DrawFocusRect(dc, &all);
    picture.CopyTo(target);
}

} // namespace vig
