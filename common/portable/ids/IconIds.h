#pragma once
// Icons of the driver's resource and bitmap modules that the library names. The icons that blink
// over a status picture are the picture table's own numbers (status/portable/StatusTables.cpp).

#include <array>

namespace vig {

inline constexpr int kIdiPrinter = 621; // the status window's icon
inline constexpr int kIdiHint = 631;    // trouble-shooting and tips

// The cartridge information dialog's ink icons, by ink (the bitmap module's, else the resource
// module's).
inline constexpr int kIdiInkBlack = 779;
inline constexpr int kIdiInkMatteBlack = 780;
inline constexpr int kIdiInkCyan = 781;
inline constexpr int kIdiInkMagenta = 782;
inline constexpr int kIdiInkLightCyan = 783;
inline constexpr int kIdiInkLightMagenta = 784;
inline constexpr int kIdiInkYellow = 785;
inline constexpr int kIdiInkCode09 = 786;
inline constexpr int kIdiInkCode0C = 787;
inline constexpr int kIdiInkCode0D = 788;
inline constexpr int kIdiInkCode0E = 789;
inline constexpr int kIdiInkCode0F = 790;
inline constexpr int kIdiInkCode10 = 791;
inline constexpr int kIdiDialInk = 15110;     // over the dial gauge: ink left
inline constexpr int kIdiDialWarning = 15111; // over the dial gauge: low or out
// The cartridge warnings' icon: the group in the resource module, else the icon in the bitmap module.
inline constexpr int kIdiChipWarningBitmapModule = 32124;
inline constexpr int kIdiChipWarningGroup = 32125;

// Every icon above.
inline constexpr std::array kIconIds{
    kIdiPrinter,          kIdiHint,
    kIdiInkBlack,         kIdiInkMatteBlack,
    kIdiInkCyan,          kIdiInkMagenta,
    kIdiInkLightCyan,     kIdiInkLightMagenta,
    kIdiInkYellow,        kIdiInkCode09,
    kIdiInkCode0C,        kIdiInkCode0D,
    kIdiInkCode0E,        kIdiInkCode0F,
    kIdiInkCode10,        kIdiDialInk,
    kIdiDialWarning,      kIdiChipWarningBitmapModule,
    kIdiChipWarningGroup,
};

} // namespace vig
