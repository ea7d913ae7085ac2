#pragma once
// A palette selected into a device context and realised for one scope (it matters on displays of
// 256 colours or fewer); the palette selected before comes back on destruction. The palette must
// outlive the scope.

#include <windows.h>

namespace vig {

class SelectedPalette {
public:
    // `background`: realised as a background palette (it never takes the foreground's colours).
    SelectedPalette(HDC dc, HPALETTE palette, bool background) noexcept : m_hDc(dc), m_bBackground(background)
    {
        if (!dc || !palette) return;
        m_hPrevious = ::SelectPalette(dc, palette, background ? TRUE : FALSE);
        ::RealizePalette(dc);
    }
    ~SelectedPalette()
    {
        if (m_hPrevious) ::SelectPalette(m_hDc, m_hPrevious, m_bBackground ? TRUE : FALSE);
    }
    SelectedPalette(const SelectedPalette&) = delete;
    SelectedPalette& operator=(const SelectedPalette&) = delete;

private:
    HDC m_hDc;
    bool m_bBackground;
    HPALETTE m_hPrevious = nullptr;
};

} // namespace vig
