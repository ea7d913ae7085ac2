#include "win/MemoryDc.h"

namespace vig {

MemoryDc::MemoryDc(HDC target, int width, int height) noexcept
{
    if (width <= 0 || height <= 0) return;
    m_hDc.Reset(::CreateCompatibleDC(target));
    if (!m_hDc) return;
    // Compatible with the target, not with the new context, which starts with a 1x1 monochrome bitmap.
    m_hBitmap.Reset(::CreateCompatibleBitmap(target, width, height));
    if (!m_hBitmap) return;
    m_Selection.emplace(m_hDc.Get(), m_hBitmap.Get());
    m_iWidth = width;
    m_iHeight = height;
}

bool MemoryDc::CopyTo(HDC target, int x, int y) const noexcept
{
    return IsValid() && ::BitBlt(target, x, y, m_iWidth, m_iHeight, m_hDc.Get(), 0, 0, SRCCOPY) != FALSE;
}

} // namespace vig
