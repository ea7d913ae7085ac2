#pragma once
// The dial gauge of the ink-order dialog: the upper half of an ellipse whose left end stands for 0,
// its top for 50 and its right end for 100, with a filled part, a needle, a hub, an icon and a
// marker as its mode says. It is created over the placeholder control 31002 of its dialog.

#include "portable/ids/ControlIds.h"
#include "window/portable/SectorGeometry.h"

#include "win/CCsLock.h"
#include "win/Handles.h"

#include <windows.h>

namespace vig {

class CSectorGraph {
public:
    static constexpr wchar_t kClassName[] = L"VIGRemainInkViewClass";
    static constexpr wchar_t kWindowName[] = L"CSectorGraph";

    CSectorGraph() = default;
    ~CSectorGraph() { Destroy(); }
    CSectorGraph(const CSectorGraph&) = delete;
    CSectorGraph& operator=(const CSectorGraph&) = delete;

    // Hides the placeholder 31002 of `dialog` and puts the gauge in its place, at its client size;
    // the gauge becomes the current one. False when the dialog has no placeholder or the window
    // cannot be made.
    bool Create(HWND dialog);
    // Destroys the window; the gauge is no longer current.
    void Destroy();
    HWND Handle() const { return m_hWindow.Get(); }

    // The gauge created last and not yet destroyed; null when there is none.
    static CSectorGraph* Current();

    // Value 0 to 100 (values above show as 100; negative ones point straight up and fill nothing).
    void SetValue(int value);
    // 1 to 6 (SectorLookOf); any other mode shows the grey dial with the needle.
    void SetMode(int mode);
    void SetColours(const SectorColours& colours);
    // At or below the threshold the filled part takes the low colour.
    void SetLowThreshold(int threshold);
    void SetMarker(bool on, int x, int y);

    SectorGeometry Geometry() const;

    // Draws the whole gauge into `dc` for a client area of `width` x `height`.
    void Paint(HDC dc, int width, int height) const;

private:
    // Changes settings under the lock, then has the window painted again.
    template <typename Setting>
    void Change(Setting setting)
    {
        {
            const CCsHold hold(m_csLock);
            setting();
        }
        if (m_hWindow) ::InvalidateRect(m_hWindow.Get(), nullptr, FALSE);
    }

    mutable CCsLock m_csLock; // guards the settings and the geometry against a painting
    SectorGeometry m_Geometry;
    int m_iValue = 0;
    int m_iMode = 0;
    SectorColours m_Colours;
    int m_iLowThreshold = 0;
    bool m_bMarker = false;
    int m_iMarkerX = 0;
    int m_iMarkerY = 0;
    UniqueWindow m_hWindow;
};

} // namespace vig
