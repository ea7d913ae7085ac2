/*
 * Turns the border text into four numbers and places an ink level among them. BandOf gives the
 * border at or under a level, BorderOfReminder the one the level has fallen below, so for 7 with
 * 20, 10, 5, 0 they give 5 and 10.
 */
#include "order/portable/InkOrderBorders.h"

#include "portable/Text.h"

#include <limits>

namespace vig::order {

namespace {

std::uint32_t LeadingDecimal(std::u16string_view text) noexcept
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const auto digit = static_cast<std::uint32_t>(text[i] - u'0');
        // Tested before multiplying, so the value never wraps: at 429496729 with digit 6 the limit
        // is 429496728, and the largest number is returned.
        if (value > (kMax - digit) / 10) return kMax;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

InkOrderBorders ParseBorderLine(std::u16string_view text) noexcept
{
    InkOrderBorders borders;
    for (std::uint32_t& border : borders.b) {
        const std::size_t comma = text.find(u',');
        border = LeadingDecimal(text.substr(0, comma));
        // After the last comma's part the text is empty and reads as 0, so "30,15" gives 30, 15,
        // 0, 0.
        text = comma == std::u16string_view::npos ? std::u16string_view() : text.substr(comma + 1);
    }
    return borders;
}

std::uint32_t BandOf(const InkOrderBorders& borders, std::uint32_t lowest) noexcept
{
    if (lowest >= borders.b[0]) return borders.b[0];
    if (lowest >= borders.b[1]) return borders.b[1];
    if (lowest >= borders.b[2]) return borders.b[2];
    return borders.b[3];
}

std::uint32_t BorderOfReminder(const InkOrderBorders& borders, std::uint32_t lowest) noexcept
{
    if (lowest == 0) return 0;
    std::uint32_t border = 0;
    if (lowest < borders.b[0]) border = borders.b[0];
    if (lowest < borders.b[1]) border = borders.b[1];
    if (lowest < borders.b[2]) border = borders.b[2];
    if (lowest == borders.b[3]) border = borders.b[3];
    return border;
}

} // namespace vig::order
