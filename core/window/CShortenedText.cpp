/*
 * Keeps the full text aside and writes to the control what ShortenToWidth makes of it, measured
 * with the font the control reports.
 */
#include "window/CShortenedText.h"

#include "win/SelectedObject.h"
#include "win/WinText.h"
#include "win/Window.h"
#include "win/WindowDc.h"
#include "window/portable/ShortenedText.h"

namespace vig {

bool CShortenedText::SetFullText(const std::wstring& text)
{
    // m_szFull starts empty, so m_bSet is what lets a first empty text through.
    if (m_bSet && text == m_szFull) return false;
    m_szFull = text;
    m_bSet = true;
    // Without a window the text is just stored.
    if (!Handle()) return true;
    const WindowDc dc(Handle());
    const SelectedObject font(dc.Get(), reinterpret_cast<HFONT>(::SendMessageW(Handle(), WM_GETFONT, 0, 0)));
    const int width = Window(Handle()).ClientRect().right;
    const std::u16string shown = ShortenToWidth(ToU16(text), width, [&](std::u16string_view part) {
        const std::wstring wide = ToWide(part);
        SIZE size{};
        ::GetTextExtentPoint32W(dc.Get(), wide.c_str(), static_cast<int>(wide.size()), &size);
        return static_cast<int>(size.cx);
    });
    Window(Handle()).SetText(ToWide(shown));
    return true;
}

} // namespace vig
