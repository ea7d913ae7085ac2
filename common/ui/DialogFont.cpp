#include "ui/DialogFont.h"

#include <atomic>

namespace vig {

namespace {

std::atomic<HFONT> g_hSharedFont{nullptr};

BOOL CALLBACK SetChildFont(HWND child, LPARAM font)
{
    ::SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    return TRUE;
}

} // namespace

void SetSharedDialogFont(HFONT font) noexcept { g_hSharedFont.store(font); }

HFONT SharedDialogFont() noexcept { return g_hSharedFont.load(); }

void ApplySharedDialogFont(HWND dialog) noexcept
{
    const HFONT font = g_hSharedFont.load();
    if (!font || !dialog) return;
    ::SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Every descendant, not only the direct children (group boxes and views nest controls).
    ::EnumChildWindows(dialog, &SetChildFont, reinterpret_cast<LPARAM>(font));
}

} // namespace vig
