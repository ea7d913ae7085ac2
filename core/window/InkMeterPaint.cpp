// The ink meter's painting: the tank, multi-ink and cylinder styles, drawn off-screen.
#include "window/InkMeterBlock.h"
#include "window/MarkPicture.h"
#include "window/PatternBrush.h"
#include "window/portable/InkMeterLook.h"
#include "window/portable/InkTankGeometry.h"

#include "win/Handles.h"
#include "win/MemoryDc.h"
#include "win/SelectedObject.h"
#include "win/SelectedPalette.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <utility>
#include <vector>

namespace vig {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kPatternDots = RGB(160, 160, 160);
constexpr int kCylinderSegments = 4;
// The cylinder's sides are seen from these angles; the lid is this flat for its width.
constexpr double kCylinderAngles[kCylinderSegments] = {-60.0, -22.5, 22.5, 60.0};
// The height of the cylinder's end ellipses as a share of the body's width.
constexpr double kCylinderLidRatio = 0.2;

// Empty or inverted boxes and null brushes draw nothing. The callers count on it: with the level
// line at the top of the body, the empty part above it has no height and is skipped here.
void FillBox(HDC dc, int left, int top, int right, int bottom, HBRUSH brush)
{
    if (right <= left || bottom <= top || !brush) return;
    const RECT box{left, top, right, bottom};
    ::FillRect(dc, &box, brush);
}

void FillBox(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    const UniqueBrush brush(::CreateSolidBrush(colour));
    FillBox(dc, left, top, right, bottom, brush.Get());
}

// LineTo leaves out its end point, so a line from x 0 to x 5 covers pixels 0 to 4; callers pass
// ends that are one past the last pixel. The selection is declared after the pen and so ends
// first, as GDI needs before the pen can be deleted.
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour)
{
    const UniquePen pen(::CreatePen(PS_SOLID, 1, colour));
    const SelectedObject in(dc, pen.Get());
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
}

COLORREF Shade(COLORREF colour, double factor)
{
    // Clamped before the cast, since a factor above 1 could exceed a byte. The fraction is cut
    // off: 255 at 0.775 gives 197.
    auto part = [factor](BYTE value) { return static_cast<BYTE>(std::clamp(value * factor, 0.0, 255.0)); };
    return RGB(part(GetRValue(colour)), part(GetGValue(colour)), part(GetBValue(colour)));
}

COLORREF Lighter(COLORREF colour)
{
    // Moves each part two fifths of the way to 255: 0 becomes 102, 100 becomes 162, and 255 stays.
    auto part = [](BYTE value) { return static_cast<BYTE>(value + (255 - value) * 2 / 5); };
    return RGB(part(GetRValue(colour)), part(GetGValue(colour)), part(GetBValue(colour)));
}

// Draws one picture of the meter and lives only for that paint, so the system colours are read
// afresh each time. It holds a reference to the state, in which MarkAndLabel leaves the layout
// results; the state's block must stay locked meanwhile.
class MeterPainter {
public:
    MeterPainter(HDC dc, int width, int height, InkMeterState& state)
        : m_hDc(dc), m_iWidth(width), m_iHeight(height), m_State(state), m_bEnabled(state.enabled != 0),
          m_crFace(::GetSysColor(COLOR_BTNFACE)), m_crShadow(::GetSysColor(COLOR_BTNSHADOW)),
          m_crHighlight(::GetSysColor(COLOR_BTNHIGHLIGHT)), m_crText(::GetSysColor(COLOR_WINDOWTEXT))
    {
    }

    void Paint()
    {
        // The whole picture takes the background colour first, since PaintInkMeter leaves that
        // colour out when it copies a transparent meter. A state without a style stays at this
        // plain background.
        FillBox(m_hDc, 0, 0, m_iWidth, m_iHeight, m_State.background);
        switch (StyleOf(m_State.lastCommand)) {
        case MeterStyle::Tank:
            Tank();
            break;
        case MeterStyle::MultiInk:
            MultiInk();
            break;
        case MeterStyle::Cylinder:
            Cylinder();
            break;
        case MeterStyle::None:
            break;
        }
    }

private:
    // False for a transparent meter whatever its background, because that colour does not reach
    // the screen.
    bool OpaqueOn(COLORREF colour) const { return m_State.opaque && m_State.background == colour; }
    // Disabling wins over the error: a disabled meter gets plain face-coloured brushes.
    bool ErrorPattern() const { return m_bEnabled && ShowsErrorPattern(m_State.lastCommand); }

    InkTankGeometry Geometry(int level) const
    {
        return ComputeInkTankGeometry(m_iWidth, m_iHeight, m_State, level, MarkOf(m_State), ShowsLabel(m_State));
    }

    // The empty part above the level line: white, or the fixed dotted pattern of an ink in error.
    UniqueBrush EmptyBrush() const
    {
        if (!m_bEnabled) return UniqueBrush(::CreateSolidBrush(m_crFace));
        if (ErrorPattern()) return MakePatternBrush(&SparseDots, kPatternDots, kWhite);
        return UniqueBrush(::CreateSolidBrush(kWhite));
    }

    UniqueBrush InkBrush(COLORREF ink) const
    {
        // The same colour as EmptyBrush gives a disabled meter, so a disabled tank shows no level
        // by colour.
        if (!m_bEnabled) return UniqueBrush(::CreateSolidBrush(m_crFace));
        if (ErrorPattern()) return MakePatternBrush(&DiagonalHatch, ink, kWhite);
        return UniqueBrush(::CreateSolidBrush(ink));
    }

    void Tank()
    {
        const int level = ShownLevel(m_State);
        const InkTankGeometry g = Geometry(level);
        // The lid and the fills come first, then the frame, then the label and the mark, so that
        // each later part lies on top.
        Lid(g);
        const UniqueBrush empty = EmptyBrush();
        const UniqueBrush ink = InkBrush(InkColour(m_State));
        FillBox(m_hDc, g.bodyLeft, g.bodyTop, g.bodyRight, g.levelY, empty.Get());
        FillBox(m_hDc, g.bodyLeft, g.levelY, g.bodyRight, g.bodyBottom, ink.Get());
        Frame(g);
        MarkAndLabel(g, level);
    }

    void MultiInk()
    {
        const MultiInkLook look = MultiInkLookOf(m_State);
        const InkTankGeometry g = Geometry(look.level);
        Lid(g);
        const UniqueBrush empty = EmptyBrush();
        // The empty brush covers the whole body, not just the part above the level, because the
        // bands may leave a rest at the right uncovered.
        FillBox(m_hDc, g.bodyLeft, g.bodyTop, g.bodyRight, g.bodyBottom, empty.Get());
        // Rounded down. With a body 60 wide and a share of 33 the bands are 19 wide and start at
        // 0, 19 and 38; a third and last band would end at 57, and lastReachesEdge stretches it to
        // 60. A width of 0 draws no band at all.
        const int bandWidth = (g.bodyRight - g.bodyLeft) * look.sharePercent / 100;
        std::vector<int> borders;
        for (std::size_t i = 0; i < look.bands.size() && bandWidth > 0; ++i) {
            const int left = g.bodyLeft + static_cast<int>(i) * bandWidth;
            if (left >= g.bodyRight) break;
            const bool last = i + 1 == look.bands.size();
            const int right = last && look.lastReachesEdge ? g.bodyRight : std::min(left + bandWidth, g.bodyRight);
            const UniqueBrush ink = InkBrush(look.bands[i].colour);
            FillBox(m_hDc, left, g.levelY, right, g.bodyBottom, ink.Get());
            if (m_bEnabled) {
                // The band's edges run the full height of the body, so the division shows above
                // the ink too.
                Line(m_hDc, left, g.bodyTop, left, g.bodyBottom, m_crShadow);
                Line(m_hDc, right - 1, g.bodyTop, right - 1, g.bodyBottom, m_crHighlight);
            }
            // Only where two bands meet; the first band's left side is the body's own edge.
            if (i > 0) borders.push_back(left);
        }
        // Has to come before the ticks: its last line paints the row under the body in the
        // background colour and would wipe them out.
        Frame(g);
        // One-pixel ticks under the bottom edge where the bands meet.
        for (const int x : borders) ::SetPixel(m_hDc, x, g.bodyBottom + 1, m_crText);
        MarkAndLabel(g, look.level);
    }

    void Cylinder()
    {
        const int level = ShownLevel(m_State);
        const InkTankGeometry g = Geometry(level);
        const int width = g.bodyRight - g.bodyLeft;
        if (width <= 0 || g.bodyBottom <= g.bodyTop) return;
        // At least 2, so that half a lid is still a pixel. A body 40 wide gets a lid of 8, which
        // puts the centres of the end ellipses 4 below the lid's top and 5 above bodyBottom.
        const int lid = std::max(2, static_cast<int>(width * kCylinderLidRatio));
        const int topY = g.lidTop + lid / 2;
        const int bottomY = g.bodyBottom - 1 - lid / 2;
        if (bottomY <= topY) return;
        // The cylinder's level runs between the centres of its end ellipses: level 0 lies on
        // bottomY, kMeterLevelMax on topY.
        const int levelY = bottomY - (bottomY - topY) * level / kMeterLevelMax;
        const COLORREF ink = m_bEnabled ? InkColour(m_State) : m_crFace;
        const COLORREF glass = m_bEnabled ? kWhite : m_crFace;
        const UniquePen outline(::CreatePen(PS_SOLID, 1, m_crShadow));
        const SelectedObject penIn(m_hDc, outline.Get());

        // The side, in segments lit by the angle each is seen from: glass above the level, ink below.
        for (int i = 0; i < kCylinderSegments; ++i) {
            // Both edges come from the same formula, so rounding leaves no gap or overlap: a width
            // of 50 is cut at 0, 12, 25, 37 and 50.
            const int left = g.bodyLeft + width * i / kCylinderSegments;
            const int right = g.bodyLeft + width * (i + 1) / kCylinderSegments;
            // Ranges from 0.55 to 1 with the cosine of the angle. The outer segments at 60 degrees
            // get 0.775 and the inner ones at 22.5 about 0.966, which makes the middle look
            // nearer.
            const double light = 0.55 + 0.45 * std::cos(kCylinderAngles[i] * 3.14159265358979 / 180.0);
            FillBox(m_hDc, left, topY, right, levelY, Shade(glass, light));
            FillBox(m_hDc, left, levelY, right, bottomY, Shade(ink, light));
        }
        // Drawn with the outline pen selected above. Ellipse leaves out the bottom edge of its
        // box, hence the 1 added to keep it even around the centre.
        auto ellipse = [&](int centreY, COLORREF fill) {
            const UniqueBrush brush(::CreateSolidBrush(fill));
            const SelectedObject in(m_hDc, brush.Get());
            ::Ellipse(m_hDc, g.bodyLeft, centreY - lid / 2, g.bodyRight, centreY + lid / 2 + 1);
        };
        // From the bottom up, so that nearer parts cover farther ones: the bottom hides the square
        // ends of the segments, and at full level the top covers the ink's surface. With level 0
        // there is no surface to draw.
        ellipse(bottomY, level > 0 ? Shade(ink, 0.7) : glass);
        if (level > 0) ellipse(levelY, Lighter(ink));
        ellipse(topY, m_crFace);
        Line(m_hDc, g.bodyLeft, topY, g.bodyLeft, bottomY, m_crShadow);
        Line(m_hDc, g.bodyRight - 1, topY, g.bodyRight - 1, bottomY, m_crShadow);
        MarkAndLabel(g, level);
    }

    // The lid: a button-face box raised by a highlight bevel at its top and left and a shadow bevel
    // at its bottom and right.
    void Lid(const InkTankGeometry& g)
    {
        // A pixel wider than the body on each side, the same width as the outline that Frame
        // draws.
        const int left = g.bodyLeft - 1;
        const int right = g.bodyRight + 1;
        const int top = g.lidTop;
        const int bottom = g.lidTop + g.lidHeight;
        // Too small for bevels and an edge, so there is no lid.
        if (bottom - top < 2 || right - left < 4) return;
        FillBox(m_hDc, left, top, right, bottom, m_crFace);
        // The bevel is a third of the lid's height but at least a pixel: a lid 9 high gets 3.
        const int d = std::max(1, (bottom - top) / 3);
        // Each bevel is one L-shaped polygon of six points; the two meet at the top right and
        // bottom left corners.
        const POINT lit[] = {{left, top},         {right - 1, top},       {right - 1 - d, top + d},
                             {left + d, top + d}, {left + d, bottom - 1}, {left, bottom - 1}};
        const POINT dark[] = {{right - 1, top},           {right - 1, bottom - 1},         {left, bottom - 1},
                              {left + d, bottom - 1 - d}, {right - 1 - d, bottom - 1 - d}, {right - 1 - d, top + d}};
        // Otherwise Polygon would outline the bevels with whatever pen the device context holds.
        const SelectedObject noPen(m_hDc, ::GetStockObject(NULL_PEN));
        // In the pairs the arrays become plain pointers, so the count of 6 passed to Polygon has
        // to match both of them.
        for (const auto& [points, colour] : {std::pair{lit, m_crHighlight}, std::pair{dark, m_crShadow}}) {
            const UniqueBrush brush(::CreateSolidBrush(colour));
            const SelectedObject in(m_hDc, brush.Get());
            ::Polygon(m_hDc, points, 6);
        }
        // An edge, so that the lid stands out on a white or button-face background too.
        const UniqueBrush edge(::CreateSolidBrush(m_crShadow));
        const RECT box{left, top, right, bottom};
        ::FrameRect(m_hDc, &box, edge.Get());
    }

    // The outline, the scale, the 3-D edges and the bottom line.
    void Frame(const InkTankGeometry& g)
    {
        COLORREF outline = m_crText;
        // The error patterns get a white outline, or a light grey one where an opaque white or
        // black background is behind it.
        if (ErrorPattern()) outline = OpaqueOn(kWhite) || OpaqueOn(kBlack) ? kLightGrey : kWhite;
        const UniqueBrush outlineBrush(::CreateSolidBrush(outline));
        // One pixel outside the body, so the outline takes nothing from the ink. The 3-D edges
        // below lie one pixel further out.
        const RECT frame{g.bodyLeft - 1, g.bodyTop - 1, g.bodyRight + 1, g.bodyBottom + 1};
        if (frame.right - frame.left > 2 && frame.bottom - frame.top > 2)
            ::FrameRect(m_hDc, &frame, outlineBrush.Get());

        const COLORREF tick = OpaqueOn(kBlack) ? kWhite : (m_bEnabled ? m_crText : m_crShadow);
        for (const int y : g.tickY) {
            // A disabled tick looks engraved: a highlight copy one pixel to the right and down,
            // drawn first so that the tick itself stays on top.
            if (!m_bEnabled) Line(m_hDc, 1, y + 1, kMeterTickLength + 1, y + 1, m_crHighlight);
            Line(m_hDc, 0, y, kMeterTickLength, y, tick);
        }
        Line(m_hDc, g.bodyLeft - 2, g.bodyTop, g.bodyLeft - 2, g.bodyBottom, m_crHighlight);
        Line(m_hDc, g.bodyRight + 1, g.bodyTop, g.bodyRight + 1, g.bodyBottom + 1, m_crShadow);
        // Clears the row under the body across the whole width of the meter.
        Line(m_hDc, 0, g.bodyBottom + 1, m_iWidth, g.bodyBottom + 1, m_State.background);
    }

    void MarkAndLabel(const InkTankGeometry& g, int level)
    {
        // Stored whether or not anything is drawn below, so a meter without a mark records a size
        // of 0 rather than an older one.
        m_State.levelLineY = g.levelY;
        m_State.labelShown = g.hasLabel ? 1 : 0;
        m_State.labelX = g.labelLeft;
        m_State.labelY = g.labelTop;
        m_State.markSize = g.hasMark ? kMeterMarkSize : 0;
        if (g.hasLabel) Label(g, level);
        if (g.hasMark) {
            const MarkKind kind = MarkOf(m_State) == MeterMark::Warning ? MarkKind::Warning : MarkKind::Error;
            DrawMeterMark(m_hDc, kind, g.markX, g.markY, kMeterMarkSize);
        }
    }

    void Label(const InkTankGeometry& g, int level)
    {
        RECT strip{g.labelLeft, g.labelTop, g.labelRight, g.labelTop + kMeterLabelHeight};
        // A strip across the whole client blends with the button face; a narrower one stands out
        // in white.
        FillBox(m_hDc, strip.left, strip.top, strip.right, strip.bottom, g.labelSpansClient ? m_crFace : kWhite);
        // Fitted to the strip: the cell height of the font is the strip's less a pixel above and below.
        LOGFONTW font{};
        // A negative height asks GDI for the height of the characters without their internal
        // leading.
        font.lfHeight = -(kMeterLabelHeight - 4);
        font.lfWeight = FW_NORMAL;
        font.lfCharSet = DEFAULT_CHARSET;
        // The structure starts zeroed and the last element is not written, so the name stays
        // terminated.
        std::wcsncpy(font.lfFaceName, L"Arial", LF_FACESIZE - 1);
        const UniqueFont arial(::CreateFontIndirectW(&font));
        const SelectedObject in(m_hDc, arial.Get());
        // Enough for the longest int with its sign, the percent sign and the terminator, 13
        // characters.
        wchar_t text[16];
        std::swprintf(text, sizeof text / sizeof text[0], L"%d%%", level);
        ::SetBkMode(m_hDc, TRANSPARENT);
        ::SetTextColor(m_hDc, kBlack);
        ::DrawTextW(m_hDc, text, -1, &strip, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }

    HDC m_hDc;
    int m_iWidth;
    int m_iHeight;
    // Belongs to the caller's block.
    InkMeterState& m_State;
    bool m_bEnabled;
    COLORREF m_crFace;
    COLORREF m_crShadow;
    COLORREF m_crHighlight;
    COLORREF m_crText;
};

} // namespace

// Draws off-screen so that the target changes in a single copy, without flicker. The caller keeps
// the block locked, because painting also writes to its state. If the picture cannot be made, the
// target stays untouched.
void PaintInkMeter(HDC target, const RECT& client, InkMeterBlock& block)
{
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const MemoryDc picture(target, width, height);
    if (!picture.IsValid()) return;
    MeterPainter(picture.Get(), width, height, block.state).Paint();
    // The grey palette, realised in the background.
    const SelectedPalette palette(target, block.palette, true);
    // The transparent copy skips each pixel of the background colour, including those inside the
    // meter: with a white background, the white empty part lets the parent show through as well.
    if (block.state.opaque)
        picture.CopyTo(target);
    else
        ::GdiTransparentBlt(target, 0, 0, width, height, picture.Get(), 0, 0, width, height, block.state.background);
}

} // namespace vig
