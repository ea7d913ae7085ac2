#pragma once
// The ink-order reminder's modes: the text the pop-up program receives and passes back, the number
// the dialog works with and the border each mode stands for.

#include "order/portable/InkOrderBorders.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vig::order {

inline constexpr int kModeMenu = 3;
inline constexpr int kModeAuto20 = 4;
inline constexpr int kModeAuto10 = 5;
inline constexpr int kModeAuto05 = 6;
inline constexpr int kModeAuto00 = 7;

// The border of a mode without one (the menu's): every level is below it.
inline constexpr std::uint32_t kNoBorder = 100;

struct InkOrderModeRow {
    const char16_t* text; // "MENU", "AUTO20", ...
    int number;           // kModeMenu ... kModeAuto00
    int borderIndex;      // into InkOrderBorders::b; -1: none
};

// MENU 3, AUTO20 4, AUTO10 5, AUTO05 6, AUTO00 7.
std::span<const InkOrderModeRow> InkOrderModeTable() noexcept;

// The row of a mode text compared without case; null for any other text.
const InkOrderModeRow* ModeOfText(std::u16string_view text) noexcept;
// The row of a mode number; null for any other number.
const InkOrderModeRow* ModeOfNumber(int number) noexcept;

// The mode's border: kNoBorder for the menu (and for a null row).
std::uint32_t ModeBorder(const InkOrderModeRow* mode, const InkOrderBorders& borders) noexcept;

// The mode text a reminder for `border` starts the pop-up program with: "AUTO20" when it equals B0,
// "AUTO10" B1, "AUTO05" B2, "AUTO00" B3, tested in this order with a later match replacing an earlier
// one; empty when none matches.
std::u16string ModeTextOfBorder(const InkOrderBorders& borders, std::uint32_t border);

} // namespace vig::order
