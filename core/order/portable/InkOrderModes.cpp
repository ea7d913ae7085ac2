/*
 * Keeps one fixed table that ties a mode's text, number and border index together, and searches it
 * in either direction. The rows handed out point into that table, so they stay valid and must not
 * be freed.
 */
#include "order/portable/InkOrderModes.h"

#include "portable/Text.h"

#include <array>

namespace vig::order {

namespace {

constexpr std::array<InkOrderModeRow, 5> kModes = {{
    {u"MENU", kModeMenu, -1},
    {u"AUTO20", kModeAuto20, 0},
    {u"AUTO10", kModeAuto10, 1},
    {u"AUTO05", kModeAuto05, 2},
    {u"AUTO00", kModeAuto00, 3},
}};

} // namespace

std::span<const InkOrderModeRow> InkOrderModeTable() noexcept { return kModes; }

const InkOrderModeRow* ModeOfText(std::u16string_view text) noexcept
{
    for (const InkOrderModeRow& row : kModes)
        if (EqualsNoCase(text, row.text)) return &row;
    return nullptr;
}

const InkOrderModeRow* ModeOfNumber(int number) noexcept
{
    for (const InkOrderModeRow& row : kModes)
        if (row.number == number) return &row;
    return nullptr;
}

std::uint32_t ModeBorder(const InkOrderModeRow* mode, const InkOrderBorders& borders) noexcept
{
    // The menu's index of -1 must be caught before the cast, which would turn it into a huge
    // index.
    if (!mode || mode->borderIndex < 0) return kNoBorder;
    return borders.b[static_cast<std::size_t>(mode->borderIndex)];
}

std::u16string ModeTextOfBorder(const InkOrderBorders& borders, std::uint32_t border)
{
    const char16_t* text = u"";
    // The loop runs to the end on purpose: with borders 20, 10, 10, 0 a border of 10 gives
    // "AUTO05", not "AUTO10".
    for (const InkOrderModeRow& row : kModes)
        if (row.borderIndex >= 0 && borders.b[static_cast<std::size_t>(row.borderIndex)] == border) text = row.text;
    return text;
}

} // namespace vig::order
