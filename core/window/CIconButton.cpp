/*
 * Draws an owner-drawn push button with a coloured face, a 3-D edge, an optional icon and a bold
 * caption. Initialize must come first, as it stores the window handle that Draw compares with and
 * prepares the caption and font used for each repaint.
 */
#include "window/CIconButton.h"

#include "resource/ResString.h"
#include "win/SelectedObject.h"
#include "win/WindowDc.h"

namespace vig {

namespace {

constexpr int kPointSize = 9;
constexpr int kIconGap = 2;

} // namespace

bool CIconButton::Initialize(HWND button, HMODULE resources)
{
    m_hWnd = button;
    if (!button) return false;
    LoadResString(m_szCaption, kIdsInkOrder, resources);
    const WindowDc screen(nullptr);
    LOGFONTW font{};
    // A negative height asks for character height without internal leading: 9 points at 96 dpi
    // give MulDiv(9, 96, 72) = 12, so -12.
    font.lfHeight = -::MulDiv(kPointSize, ::GetDeviceCaps(screen.Get(), LOGPIXELSY), 72);
    font.lfWeight = FW_BOLD;
    font.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(font.lfFaceName, L"MS Sans Serif", LF_FACESIZE);
    m_hFont.Reset(::CreateFontIndirectW(&font));
    return true;
}

bool CIconButton::Draw(const DRAWITEMSTRUCT* draw) const
{
    // The m_hWnd test keeps a button that was not found from matching an item whose handle is
    // null.
    if (!draw || !m_hWnd || draw->hwndItem != m_hWnd) return false;
    const HDC dc = draw->hDC;
    RECT rect = draw->rcItem;
    const UniqueBrush face(::CreateSolidBrush(kFace));
    ::FillRect(dc, &rect, face.Get());
    const bool pressed = (draw->itemState & ODS_SELECTED) != 0;
    ::DrawEdge(dc, &rect, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    ::InflateRect(&rect, -2, -2);
    if (m_hIcon) {
        // On a 100 by 24 button the edge leaves 20 rows, so the icon is 20 square and the caption
        // area starts at 2 + 20 + 4 = 26.
        const int side = rect.bottom - rect.top;
        ::DrawIconEx(dc, rect.left + kIconGap, rect.top, m_hIcon, side, side, 0, nullptr, DI_NORMAL);
        rect.left += side + 2 * kIconGap;
    }
    // Only the caption shifts when pressed; the icon is already drawn.
    if (pressed) ::OffsetRect(&rect, 1, 1);
    const SelectedObject font(dc, m_hFont.Get());
    const int previousMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF previousColour = ::SetTextColor(
        dc, (draw->itemState & ODS_DISABLED) ? ::GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0));
    ::DrawTextW(dc, m_szCaption.c_str(), static_cast<int>(m_szCaption.size()), &rect,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SetTextColor(dc, previousColour);
    ::SetBkMode(dc, previousMode);
    // Starts again from rcItem, since rect has been narrowed by the icon and perhaps shifted.
    if (draw->itemState & ODS_FOCUS) {
        RECT focus = draw->rcItem;
        ::InflateRect(&focus, -3, -3);
        ::DrawFocusRect(dc, &focus);
    }
    return true;
}

} // namespace vig
