#pragma once
// Icons of the driver's resource and bitmap modules that the library names. The icons that blink
// over a status picture are the picture table's own numbers (status/portable/StatusTables.cpp).

#include <array>

namespace vig {

inline constexpr int kIdiPrinter = 621;       // the status window's icon
inline constexpr int kIdiHint = 631;          // trouble-shooting and tips
inline constexpr int kIdiDialInk = 15110;     // over the dial gauge: ink left
inline constexpr int kIdiDialWarning = 15111; // over the dial gauge: low or out
// The cartridge warnings' icon: the group in the resource module, else the icon in the bitmap module.
inline constexpr int kIdiChipWarningBitmapModule = 32124;
inline constexpr int kIdiChipWarningGroup = 32125;

// Every icon above.
inline constexpr std::array kIconIds{
    kIdiPrinter, kIdiHint, kIdiDialInk, kIdiDialWarning, kIdiChipWarningBitmapModule, kIdiChipWarningGroup};

} // namespace vig
