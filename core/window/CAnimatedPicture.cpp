#include "window/CAnimatedPicture.h"

#include "win/SelectedObject.h"
#include "win/WindowDc.h"

#include <array>

namespace vig {

namespace {

// A palette from a 256-colour DIB section's colour table, for displays of 5 to 8 bits per pixel.
HPALETTE PaletteOfBitmap(HBITMAP bitmap)
{
    const WindowDc screen(nullptr);
    const int depth = ::GetDeviceCaps(screen.Get(), BITSPIXEL) * ::GetDeviceCaps(screen.Get(), PLANES);
    // A display of 8 bits by 1 plane goes on; one of 32 bits returns null, and Paint then skips
    // the palette steps.
    if (depth < 5 || depth > 8) return nullptr;
    const UniqueDc dc(::CreateCompatibleDC(screen.Get()));
    // GetDIBColorTable reads the bitmap selected into the DC, so the selection must come first.
    const SelectedObject selected(dc.Get(), bitmap);
    std::array<RGBQUAD, 256> colours{};
    const UINT count = ::GetDIBColorTable(dc.Get(), 0, 256, colours.data());
    if (count == 0) return nullptr;
    // LOGPALETTE declares a single entry; the 255 behind it make room for the 256 that `entries`
    // may write.
    struct {
        LOGPALETTE head;
        PALETTEENTRY more[255];
    } palette{};
    palette.head.palVersion = 0x300;
    palette.head.palNumEntries = static_cast<WORD>(count);
    PALETTEENTRY* entries = palette.head.palPalEntry;
    for (UINT i = 0; i < count; ++i)
        entries[i] = PALETTEENTRY{colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue, 0};
    return ::CreatePalette(&palette.head);
}

} // namespace

bool CAnimatedPicture::Attach(HWND control, HMODULE bitmaps, HMODULE resources, bool transparent)
{
    m_hBitmaps = bitmaps;
    m_hResources = resources;
    m_bTransparent = transparent;
    return CSubclassedControl::Attach(control);
}

HBITMAP CAnimatedPicture::LoadBitmapResource(int id) const
{
    for (const HMODULE module : {m_hBitmaps, m_hResources}) {
        if (!module) continue;
        // LR_CREATEDIBSECTION keeps the colour table that PaletteOfBitmap reads; a
        // device-dependent bitmap has none.
        if (const HANDLE image = ::LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))
            return static_cast<HBITMAP>(image);
    }
    return nullptr;
}

bool CAnimatedPicture::SetBitmap(int id)
{
    if (id == m_iBitmapId && m_hBitmap) return false;
    UniqueBitmap bitmap(LoadBitmapResource(id));
    if (!bitmap) return false;
    BITMAP info{};
    ::GetObjectW(bitmap.Get(), sizeof(info), &info);
    m_hBitmap = std::move(bitmap);
    m_hPalette.Reset(PaletteOfBitmap(m_hBitmap.Get()));
    m_iBitmapId = id;
    m_szSize = SIZE{info.bmWidth, info.bmHeight};
    if (Handle()) {
        ::SetWindowPos(Handle(), nullptr, 0, 0, m_szSize.cx, m_szSize.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::InvalidateRect(Handle(), nullptr, TRUE);
    }
    return true;
}

void CAnimatedPicture::SetBitmapList(std::vector<int> ids, UINT interval)
{
    m_List = std::move(ids);
    m_nListIndex = 0;
    m_nInterval = interval;
    if (!m_List.empty()) SetBitmap(m_List.front());
    UpdateTimer();
}

void CAnimatedPicture::SetBlinkIcon(int id, int width, int height)
{
    if (id == m_iIconId) return;
    m_hIcon.Reset();
    m_iIconId = 0;
    // The overlay icons live in the resource module; a bitmap module may carry them too.
    for (const HMODULE module : {m_hResources, m_hBitmaps}) {
        if (id == 0 || !module) continue;
        if (const HANDLE image = ::LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_ICON, width, height, 0)) {
            m_hIcon.Reset(static_cast<HICON>(image));
            break;
        }
    }
    if (m_hIcon) m_iIconId = id;
    m_bIconOn = true;
    UpdateTimer();
    if (Handle()) ::InvalidateRect(Handle(), nullptr, TRUE);
}

void CAnimatedPicture::Release()
{
    if (m_bTimerRunning && Handle()) ::KillTimer(Handle(), kTimerAnimation);
    m_bTimerRunning = false;
}

void CAnimatedPicture::UpdateTimer()
{
    const bool wanted = m_List.size() > 1 || m_iIconId != 0;
    if (!Handle()) return;
    if (wanted)
        m_bTimerRunning = ::SetTimer(Handle(), kTimerAnimation, m_nInterval, nullptr) != 0;
    else
        Release();
}

void CAnimatedPicture::OnTimer()
{
    if (m_List.size() > 1) {
        m_nListIndex = (m_nListIndex + 1) % m_List.size();
        SetBitmap(m_List[m_nListIndex]);
    }
    if (m_iIconId != 0) m_bIconOn = !m_bIconOn;
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

void CAnimatedPicture::Paint(HDC dc)
{
    RECT client{};
    ::GetClientRect(Handle(), &client);
    // The parent's static-control brush (white in the status window) is the background.
    const auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(
        ::GetParent(Handle()), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(Handle())));
    ::FillRect(dc, &client, brush ? brush : static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    if (m_hBitmap) {
        HPALETTE previous = nullptr;
        if (m_hPalette) {
            previous = ::SelectPalette(dc, m_hPalette.Get(), FALSE);
            ::RealizePalette(dc);
        }
        const UniqueDc source(::CreateCompatibleDC(dc));
        const SelectedObject selected(source.Get(), m_hBitmap.Get());
        if (m_bTransparent)
            ::TransparentBlt(dc, 0, 0, m_szSize.cx, m_szSize.cy, source.Get(), 0, 0, m_szSize.cx, m_szSize.cy,
                             kTransparent);
        else
            ::BitBlt(dc, 0, 0, m_szSize.cx, m_szSize.cy, source.Get(), 0, 0, SRCCOPY);
        if (previous) ::SelectPalette(dc, previous, FALSE);
    }
    if (m_hIcon && m_bIconOn) ::DrawIconEx(dc, 0, 0, m_hIcon.Get(), 0, 0, 0, nullptr, DI_NORMAL);
}

LRESULT CAnimatedPicture::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (PaintMessage(message, wParam)) return message == WM_ERASEBKGND ? 1 : 0;
    if (message == WM_TIMER && wParam == kTimerAnimation) {
        OnTimer();
        return 0;
    }
    return CSubclassedControl::WindowProc(message, wParam, lParam);
}

} // namespace vig
