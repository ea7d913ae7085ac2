#pragma once
// Colours as the system stores them (0x00BBGGRR, the layout of COLORREF), for the byte-only code
// that decides what a gauge shows without including <windows.h>.

#include <cstdint>

namespace vig {

using Colour = std::uint32_t;

constexpr Colour Rgb(unsigned red, unsigned green, unsigned blue) noexcept
{
    return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}

} // namespace vig
