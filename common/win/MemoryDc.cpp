#include "win/MemoryDc.h"

namespace vig {

MemoryDc::MemoryDc(HDC target, int width, int height) noexcept
{
    if (width <= 0 || height <= 0) return;
    m_dc.Reset(::CreateCompatibleDC(target));
    if (!m_dc) return;
    // Compatible with the target, not with the new context, which starts with a 1x1 monochrome bitmap.
    m_bitmap.Reset(::CreateCompatibleBitmap(target, width, height));
    if (!m_bitmap) return;
    m_selection.emplace(m_dc.Get(), m_bitmap.Get());
    m_width = width;
    m_height = height;
}

bool MemoryDc::CopyTo(HDC target, int x, int y) const noexcept
{
    return IsValid() && ::BitBlt(target, x, y, m_width, m_height, m_dc.Get(), 0, 0, SRCCOPY) != FALSE;
}

} // namespace vig
