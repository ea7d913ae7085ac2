/*
 * Cuts a text by binary search, measuring each candidate together with its dots because the dots
 * take up width too.
 */
#include "window/portable/ShortenedText.h"

namespace vig {

namespace {

bool IsLowSurrogate(char16_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

std::u16string ShortenToWidth(std::u16string_view text, int width, const TextWidth& measure)
{
    if (measure(text) <= width) return std::u16string(text);
    // Widths grow with the length: find the longest beginning that fits by halving.
    std::size_t low = 0;
    std::size_t high = text.size();
    while (low < high) {
        // Rounding up is needed: with low 3 and high 4, a mid of 3 that fits would repeat forever.
        const std::size_t mid = (low + high + 1) / 2;
        std::u16string candidate(text.substr(0, mid));
        candidate += kEllipsis;
        if (measure(candidate) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    // A low surrogate as the first dropped unit means its other half was kept.
    if (low > 0 && low < text.size() && IsLowSurrogate(text[low])) --low;
    std::u16string shortened(text.substr(0, low));
    shortened += kEllipsis;
    return shortened;
}

} // namespace vig
