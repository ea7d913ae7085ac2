/*
 * Draws a half-dial gauge in a child window that takes the place of a dialog placeholder. Create
 * makes the window, computes the geometry and links the window to its gauge; from then on the
 * window's painting calls back into CSectorGraph::Paint. Paint builds the picture in layers, from
 * the dial through the fill and needle to the icon and marker, and SectorLookOf tells which of
 * them the mode has. The lock guards the geometry between creating and painting.
 */
#include "window/CSectorGraph.h"

#include "window/PatternBrush.h"

#include "resource/ResourceModule.h"
#include "ui/CCustomControlClass.h"
#include "win/SelectedObject.h"
#include "win/Window.h"

#include <atomic>

namespace vig {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The gauge created last, for callers of Current; null once that gauge is destroyed.
std::atomic<CSectorGraph*> g_current{nullptr};

// The window of a gauge. Each window paints the gauge it belongs to, so that two gauges alive at
// the same time never show each other's value.
class CSectorGraphWindow : public CCustomControl {
public:
    explicit CSectorGraphWindow(HWND hWnd) : CCustomControl(hWnd) {}
    void SetGauge(const CSectorGraph* gauge) { m_pGauge = gauge; }

protected:
    void Paint(HDC dc, const RECT& client) override
    {
        // The link is null before Create has set it and after Destroy has cut it; such a window
        // just paints white.
        if (m_pGauge) {
            m_pGauge->Paint(dc, client.right, client.bottom);
            return;
        }
        ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }

private:
    const CSectorGraph* m_pGauge = nullptr;
};

CCustomControlClassOf<CSectorGraphWindow> g_sectorClass(CSectorGraph::kClassName);

// The upper half of the dial's ellipse, in `brush`, edged by the selected pen.
void DialShape(HDC dc, const SectorGeometry& g, HBRUSH brush)
{
    // Chord draws counter-clockwise from the right end to the left end, which leaves the upper
    // half. The + 1 is there because GDI leaves out the right and bottom edge of the bounding
    // rectangle.
    const SelectedObject in(dc, brush);
    ::Chord(dc, g.cx - g.rx, g.cy - g.ry, g.cx + g.rx + 1, g.cy + g.ry + 1, g.cx + g.rx, g.cy, g.cx - g.rx, g.cy);
}

void Disc(HDC dc, int x, int y, int radius, COLORREF colour)
{
    const UniqueBrush brush(::CreateSolidBrush(colour));
    // The outline has the disc's own colour, so no edge shows. With radius 3 at x = 10 the box
    // runs from 7 to 14, and the disc covers the 7 pixels 7 to 13.
    const UniquePen pen(::CreatePen(PS_SOLID, 1, colour));
    const SelectedObject brushIn(dc, brush.Get());
    const SelectedObject penIn(dc, pen.Get());
    ::Ellipse(dc, x - radius, y - radius, x + radius + 1, y + radius + 1);
}

} // namespace

bool CSectorGraph::Create(HWND dialog)
{
    Destroy();
    const Window placeholder = Window(dialog).Item(kIdcDialPlaceholder);
    if (!placeholder || !g_sectorClass.Register()) return false;
    const RECT client = placeholder.ClientRect();
    // A child window is placed in its parent's client coordinates, so the screen rectangle is
    // mapped to the dialog.
    RECT place = placeholder.ScreenRect();
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    // The new window takes over the placeholder's control id. It is created without WS_VISIBLE and
    // shown only when geometry and gauge are set.
    m_hWindow.Reset(::CreateWindowExW(
        0, kClassName, kWindowName, WS_CHILD, place.left, place.top, client.right, client.bottom, dialog,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdcDialPlaceholder)), g_sectorClass.Instance(), nullptr));
    auto* window = CCustomControl::FromHandle<CSectorGraphWindow>(m_hWindow.Get());
    if (!window) {
        m_hWindow.Reset();
        return false;
    }
    placeholder.Show(SW_HIDE);
    {
        const CCsHold hold(m_csLock);
        m_Geometry = ComputeSectorGeometry(client.left, client.top, client.right, client.bottom);
    }
    // Linked after the geometry is stored, so no paint can run with the gauge but without its
    // dimensions.
    window->SetGauge(this);
    g_current.store(this);
    Window(m_hWindow.Get()).Show(SW_SHOW);
    return true;
}

void CSectorGraph::Destroy()
{
    // The link is cut before the window goes, so a paint during the teardown cannot reach this
    // gauge.
    if (auto* window = CCustomControl::FromHandle<CSectorGraphWindow>(m_hWindow.Get())) window->SetGauge(nullptr);
    m_hWindow.Reset();
    CSectorGraph* self = this;
    // Clears the current gauge only if it is still this one; a gauge created later stays current.
    g_current.compare_exchange_strong(self, nullptr);
}

CSectorGraph* CSectorGraph::Current() { return g_current.load(); }

void CSectorGraph::SetValue(int value)
{
    Change([&] { m_iValue = value; });
}

void CSectorGraph::SetMode(int mode)
{
    Change([&] { m_iMode = mode; });
}

void CSectorGraph::SetColours(const SectorColours& colours)
{
    Change([&] { m_Colours = colours; });
}

void CSectorGraph::SetLowThreshold(int threshold)
{
    Change([&] { m_iLowThreshold = threshold; });
}

void CSectorGraph::SetMarker(bool on, int x, int y)
{
    Change([&] {
        m_bMarker = on;
        m_iMarkerX = x;
        m_iMarkerY = y;
    });
}

SectorGeometry CSectorGraph::Geometry() const
{
    const CCsHold hold(m_csLock);
    return m_Geometry;
}

void CSectorGraph::Paint(HDC dc, int width, int height) const
{
    // Held for the whole painting, so the geometry cannot change between two layers.
    const CCsHold hold(m_csLock);
    const RECT all{0, 0, width, height};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    const SectorGeometry& g = m_Geometry;
    const SectorLook look = SectorLookOf(m_iMode);

    {
        const UniquePen edge(::CreatePen(PS_SOLID, 1, kBlack));
        // Locals are destroyed in reverse order, so the selection ends before its pen is deleted.
        // Keep each object declared ahead of its selection.
        const SelectedObject penIn(dc, edge.Get());
        const UniqueBrush dial(::CreateSolidBrush(look.baseColour ? m_Colours.base : m_Colours.dialDefault));
        DialShape(dc, g, dial.Get());
        // The hatched look covers the plain dial with white first and then lays the black and
        // white pattern over it.
        if (look.hatch) {
            const UniqueBrush white(::CreateSolidBrush(kWhite));
            DialShape(dc, g, white.Get());
            const UniqueBrush hatch = MakePatternBrush(&DiagonalHatch, kBlack, kWhite);
            DialShape(dc, g, hatch.Get());
        }
    }

    if (look.fill && HasSectorFill(g, m_iValue)) {
        // The slice from the value's point counter-clockwise to the left end, ANDed with the dial
        // beneath. Only the slice: the needle, the hub and the marker keep their own colours (an
        // orange marker over the fill would otherwise come out dark green).
        const SectorPoint from = DialPoint(g, m_iValue);
        const SectorPoint to = DialLeftEnd(g);
        const UniqueBrush fill(::CreateSolidBrush(SectorFillColour(m_Colours, m_iValue, m_iLowThreshold)));
        const SelectedObject brushIn(dc, fill.Get());
        // Without a pen the slice gets no outline of its own.
        const SelectedObject noPen(dc, ::GetStockObject(NULL_PEN));
        // R2_MASKPEN ANDs the colours bit by bit: a fill of (255, 255, 0) over a dial of (200,
        // 200, 200) gives (200, 200, 0), and the black edge stays black. The old mode is put back
        // afterwards, since later layers must cover and not mix.
        const int mix = ::SetROP2(dc, R2_MASKPEN);
        ::Pie(dc, g.cx - g.rx, g.cy - g.ry, g.cx + g.rx + 1, g.cy + g.ry + 1, from.x, from.y, to.x, to.y);
        ::SetROP2(dc, mix);
    }

    if (look.needle) {
        const SectorPoint end = NeedleEnd(g, m_iValue);
        if (HasNeedle(end)) {
            const UniquePen needle(::CreatePen(PS_SOLID, kNeedleWidth, m_Colours.needle));
            const SelectedObject in(dc, needle.Get());
            ::MoveToEx(dc, g.cx, g.cy, nullptr);
            ::LineTo(dc, end.x, end.y);
        }
        // Drawn after the needle, so the hub covers its root; it appears even when the value gives
        // no needle.
        Disc(dc, g.cx, g.cy, kHubRadius, m_Colours.hub);
    }

    if (look.icon != kNoIcon) {
        const UniqueIcon icon(static_cast<HICON>(
            ::LoadImageW(CurrentResourceModule(), MAKEINTRESOURCEW(look.icon), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR)));
        const SectorPoint at = SectorIconOrigin(width, height);
        // An icon that fails to load is left out. The zero sizes without DI_DEFAULTSIZE draw it at
        // its own size.
        if (icon) ::DrawIconEx(dc, at.x, at.y, icon.Get(), 0, 0, 0, nullptr, DI_NORMAL);
    }

    if (ShowsSectorMarker(m_iMode, m_bMarker, m_iMarkerX, m_iMarkerY))
        Disc(dc, m_iMarkerX, m_iMarkerY, kMarkerRadius, kSectorMarkerColour);
}

} // namespace vig
