// The dial gauge on the gauge test dialog: its window over the placeholder, the current gauge, and
// what each mode paints at the points the geometry defines (the value's point, the left end, the
// hub, the marker, the icon).

#include "GaugeTestSupport.h"

#include "ColourText.h"

#include "resource/ResourceModule.h"
#include "win/Window.h"
#include "window/CSectorGraph.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>
#include <string>

namespace {

using gaugetest::Picture;
using gaugetest::PrintClient;
using vig::CSectorGraph;
using vig::SectorGeometry;
using vigtest::ColourText;

// The six colours are compared exactly, with no tolerance. White is the bare background, grey the
// dial while no mode with a value fill is set, green and yellow the fill at or above and below the
// low threshold, orange the marker.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kGrey = RGB(153, 153, 153);
constexpr COLORREF kOrange = RGB(255, 102, 0);

// A point of the picture and the colour it must have; CLR_INVALID: not probed.
struct Probe {
    const char* what;
    int x, y;
    COLORREF colour;
};

// Checks all probes against one picture. EXPECT_EQ does not stop the loop, so a wrong picture
// reports each failing point with its name, position and actual colour.
void ExpectColours(const Picture& picture, std::initializer_list<Probe> probes)
{
    for (const Probe& p : probes) {
        // Lets a table row keep a column that has no defined colour; the picture is not read
        // there, so the point may even lie outside the dial.
        if (p.colour == CLR_INVALID) continue;
        const COLORREF got = picture.At(p.x, p.y);
        EXPECT_EQ(got, p.colour) << p.what << " (" << p.x << ", " << p.y << "): " << ColourText(got);
    }
}

// Each test gets its own dialog with one gauge on it. SetUp makes the test module current, creates
// the gauge and takes its geometry; the tests then set a mode and a value, paint the gauge into a
// picture and compare points computed from m_g.
class SectorGraph : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_resources.Ready());
        ASSERT_TRUE(m_dialog.Handle());
        // The icons come from the current resource module.
        m_previousModule = vig::SetCurrentResourceModule(m_resources.Module());
        ASSERT_TRUE(m_gauge.Create(m_dialog.Handle()));
        m_g = m_gauge.Geometry();
    }
    // Runs before the fixture's members are destroyed, so the current module is switched back
    // while m_resources still exists.
    void TearDown() override { vig::SetCurrentResourceModule(m_previousModule); }

    // Paints anew on each call, so it has to come after the SetMode, SetValue or SetMarker whose
    // effect is to be seen.
    Picture Paint() const { return PrintClient(m_gauge.Handle()); }
    // A point a little inside the dial from the value's point, towards the centre.
    vig::SectorPoint InsideFrom(vig::SectorPoint p) const
    {
        // Moves an eighth of the way to the centre on each axis: x 20 with cx 100 gives 30, x 180
        // gives 170. A point on the rim ends at about seven eighths of the radius, clear of the
        // outline and still beyond the needle, which reaches 85 hundredths.
        return {p.x + (m_g.cx - p.x) / 8, p.y + (m_g.cy - p.y) / 8};
    }

    gaugetest::GaugeResources m_resources;
    // Its initialiser reads m_resources, so m_resources must stay declared before it. Destruction
    // goes the other way round: gauge, dialog, resources.
    gaugetest::GaugeDialog m_dialog{m_resources.Module()};
    HMODULE m_previousModule = nullptr;
    CSectorGraph m_gauge;
    SectorGeometry m_g;
};

TEST_F(SectorGraph, TheGaugeTakesThePlaceholdersPlaceAndBecomesCurrent)
{
    // The gauge takes over the placeholder's id, so after Create two children of the dialog share
    // it. The visibility checks below hold only if this lookup finds the placeholder and not the
    // gauge.
    const HWND placeholder = ::GetDlgItem(m_dialog.Handle(), vig::kIdcDialPlaceholder);
    const vig::Window gauge(m_gauge.Handle());
    EXPECT_FALSE(vig::Window(placeholder).IsVisible());
    EXPECT_TRUE(gauge.IsVisible());
    wchar_t name[64] = {};
    ::GetClassNameW(gauge.Handle(), name, 64);
    EXPECT_EQ(std::wstring(name), L"VIGRemainInkViewClass");
    EXPECT_EQ(gauge.Text(), L"CSectorGraph");
    EXPECT_EQ(gauge.Id(), vig::kIdcDialPlaceholder);
    EXPECT_EQ(gauge.Parent().Handle(), m_dialog.Handle());
    // The positions are compared as window corners on the screen, the sizes as client areas, whose
    // right and bottom are the width and height because they start at 0, 0.
    const RECT placeholderRect = vig::Window(placeholder).ScreenRect();
    const RECT gaugeRect = gauge.ScreenRect();
    EXPECT_EQ(gaugeRect.left, placeholderRect.left);
    EXPECT_EQ(gaugeRect.top, placeholderRect.top);
    const RECT client = gauge.ClientRect();
    const RECT placeholderClient = vig::Window(placeholder).ClientRect();
    EXPECT_EQ(client.right, placeholderClient.right);
    EXPECT_EQ(client.bottom, placeholderClient.bottom);
    const SectorGeometry expected = vig::ComputeSectorGeometry(0, 0, client.right, client.bottom);
    EXPECT_EQ(m_g.cx, expected.cx);
    EXPECT_EQ(m_g.ry, expected.ry);
    EXPECT_EQ(CSectorGraph::Current(), &m_gauge);

    // A second gauge is current until it goes; each window shows its own gauge.
    const gaugetest::GaugeDialog other(m_resources.Module());
    {
        // The inner block ends this gauge's life, which the check for no current gauge after it
        // depends on.
        CSectorGraph second;
        ASSERT_TRUE(second.Create(other.Handle()));
        EXPECT_EQ(CSectorGraph::Current(), &second);
        second.SetMode(2);
        second.SetValue(100);
        // The point comes from the first gauge's geometry but is read in both pictures, which
        // needs dials of equal size. At 90 it lies inside a fill of 100, so the second gauge is
        // green there while the first, with no mode set, stays grey.
        const vig::SectorPoint right = InsideFrom(vig::DialPoint(m_g, 90));
        EXPECT_EQ(PrintClient(second.Handle()).At(right.x, right.y), kGreen);
        EXPECT_EQ(Paint().At(right.x, right.y), kGrey) << "the first gauge keeps its own look";
    }
    // The current gauge is cleared, not handed back to m_gauge, although that one still has its
    // window.
    EXPECT_EQ(CSectorGraph::Current(), nullptr);
    m_gauge.Destroy();
    EXPECT_EQ(m_gauge.Handle(), nullptr);
    // The wrapper was made from the handle before Destroy, so this asks about the old window and
    // not about the null that m_gauge now returns.
    EXPECT_FALSE(::IsWindow(gauge.Handle()));

    // No placeholder, no gauge.
    CSectorGraph orphan;
    // After Destroy this handle is null, so Create gets no dialog in which a placeholder could be
    // found.
    EXPECT_FALSE(orphan.Create(m_gauge.Handle()));
}

// Neither SetMode nor SetValue is called, so this pins down the state a gauge has straight after
// Create.
TEST_F(SectorGraph, TheDefaultDialIsGreyWithTheNeedleTowardsTheLeftEnd)
{
    // The needle is 85 hundredths of the radius. Multiplying first matters in integers: a radius
    // of 100 gives 85, while 85 / 100 alone would be 0. The end is probed two pixels short of the
    // tip.
    const int needleX = m_g.rx * 85 / 100;
    ExpectColours(Paint(),
                  {
                      {"the dial, right half", m_g.cx + m_g.rx / 2, m_g.cy - m_g.ry / 2, kGrey},
                      {"the dial, left half above the needle", m_g.cx - m_g.rx / 2, m_g.cy - m_g.ry / 2, kGrey},
                      {"the needle, halfway", m_g.cx - needleX / 2, m_g.cy, kBlack},
                      {"the needle's end", m_g.cx - needleX + 2, m_g.cy, kBlack},
                      {"the hub", m_g.cx, m_g.cy, kBlack},
                      {"the hub's rim", m_g.cx + 4, m_g.cy - 5, kBlack},
                      {"outside the dial", 1, 1, kWhite},
                      {"the dial's top edge", m_g.cx, m_g.cy - m_g.ry, kBlack},
                  });
}

TEST_F(SectorGraph, ModeTwoAtFiftyFillsTheLeftHalfAndPointsStraightUp)
{
    m_gauge.SetMode(2);
    m_gauge.SetValue(50);
    const int needleY = m_g.ry * 85 / 100;
    // At 50 the border between fill and background runs straight up from the hub, so the points
    // five pixels to either side of the needle must already differ.
    ExpectColours(Paint(), {
                               {"left half", m_g.cx - m_g.rx / 2, m_g.cy - m_g.ry / 3, kGreen},
                               {"left of the needle", m_g.cx - 5, m_g.cy - m_g.ry / 2, kGreen},
                               {"right half", m_g.cx + m_g.rx / 2, m_g.cy - m_g.ry / 3, kWhite},
                               {"right of the needle", m_g.cx + 5, m_g.cy - m_g.ry / 2, kWhite},
                               {"the needle", m_g.cx, m_g.cy - needleY / 2, kBlack},
                               {"the needle's end", m_g.cx, m_g.cy - needleY + 2, kBlack},
                               {"the hub", m_g.cx, m_g.cy, kBlack},
                           });
}

TEST_F(SectorGraph, EachModeAtTheDefinedPoints)
{
    // The marker sits in the right half, where no value below 50 fills.
    const int markerX = m_g.cx + m_g.rx / 2;
    const int markerY = m_g.cy - m_g.ry / 2;
    m_gauge.SetMarker(true, markerX, markerY);
    // Splits the table's values: 1 and 10 fill yellow, 25, 40 and 100 green.
    m_gauge.SetLowThreshold(20);
    // Just behind the value's point (counter-clockwise, inside its slice) and just ahead of it.
    struct Case {
        int mode, value;
        COLORREF behind, ahead, leftEnd, hub, marker; // CLR_INVALID: not probed
    };
    const COLORREF base = kWhite;
    const COLORREF none = CLR_INVALID;
    // A value of 0 has nothing behind it and 100 nothing ahead, so those cells are not probed. At
    // 100 the fill covers the marker's place too, yet orange is expected: the marker is painted
    // over the fill. Mode 6 is left to the hatch check below, and modes 0 and 9 ignore the value.
    const Case cases[] = {
        {1, 25, base, base, base, base, base},
        {2, 0, none, base, base, kBlack, kOrange},
        {2, 1, none, base, kYellow, kBlack, kOrange},
        {2, 25, kGreen, base, kGreen, kBlack, kOrange},
        {2, 10, kYellow, base, kYellow, kBlack, kOrange},
        {2, 100, kGreen, none, kGreen, kBlack, kOrange},
        {3, 40, kGreen, base, kGreen, kBlack, kOrange},
        {4, 40, kGreen, base, kGreen, kBlack, kOrange},
        {5, 40, base, base, base, base, base},
        {6, 40, none, none, none, none, none},
        {0, 40, kGrey, kGrey, kGrey, kBlack, kOrange},
        {9, 40, kGrey, kGrey, kGrey, kBlack, kOrange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", value " << c.value);
        m_gauge.SetMode(c.mode);
        m_gauge.SetValue(c.value);
        // Two units to either side of the value are enough to straddle the fill's edge: for 25 the
        // points are those of 23 and 27.
        const vig::SectorPoint behind = InsideFrom(vig::DialPoint(m_g, c.value - 2));
        const vig::SectorPoint ahead = InsideFrom(vig::DialPoint(m_g, c.value + 2));
        ExpectColours(Paint(), {
                                   {"behind the value's point", behind.x, behind.y, c.behind},
                                   {"ahead of the value's point", ahead.x, ahead.y, c.ahead},
                                   // Above the baseline's edge and inside even the thin slice of the value 1.
                                   {"the left end", m_g.cx - m_g.rx + 3, m_g.cy - 2, c.leftEnd},
                                   {"the hub", m_g.cx, m_g.cy - 2, c.hub},
                                   {"the marker", markerX, markerY, c.marker},
                               });
    }

    // Modes 3 to 5 put their icon over the dial; the icon's middle is none of the dial's colours.
    for (const int mode : {3, 4, 5}) {
        m_gauge.SetMode(mode);
        // Without a value there is no green or yellow fill that could reach the icon's place.
        m_gauge.SetValue(0);
        const RECT client = vig::Window(m_gauge.Handle()).ClientRect();
        const vig::SectorPoint at = vig::SectorIconOrigin(client.right, client.bottom);
        const Picture picture = Paint();
        const COLORREF middle = picture.At(at.x + 16, at.y + 22);
        EXPECT_TRUE(middle != kWhite && middle != kGreen && middle != kGrey)
            << "mode " << mode << ": " << ColourText(middle);
    }

    // Mode 6: the dial is hatched black on white.
    m_gauge.SetMode(6);
    const Picture hatched = Paint();
    int black = 0;
    int white = 0;
    // A single pixel of a hatch may be either colour, so half the dial's width is scanned and both
    // must turn up. The scan stops just short of markerX on the marker's own row, which is why the
    // marker is checked by itself.
    for (int x = m_g.cx - m_g.rx / 2; x < m_g.cx + m_g.rx / 2; ++x) {
        black += hatched.At(x, m_g.cy - m_g.ry / 2) == kBlack;
        white += hatched.At(x, m_g.cy - m_g.ry / 2) == kWhite;
    }
    EXPECT_GT(black, 0);
    EXPECT_GT(white, 0);
    EXPECT_EQ(hatched.At(markerX, markerY) == kOrange, false) << "no marker in mode 6";
}

} // namespace
