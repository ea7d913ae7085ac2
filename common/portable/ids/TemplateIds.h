#pragma once
// Dialog templates of the driver's resource modules that the library's windows are made from, and
// the data resources it reads. Every window names its template here and nowhere else.

#include <array>

namespace vig {

inline constexpr int kIddStatusWindow = 102;
inline constexpr int kIddTroubleSteps = 103;
inline constexpr int kIddVersion = 104;
inline constexpr int kIddDoubleSided = 105;
inline constexpr int kIddInkInfo = 106;   // cartridge information
inline constexpr int kIddChipCheck = 107; // the hidden window of a running cartridge check
// The package pop-up: the plain window (129 below: the one with the shop button).
inline constexpr int kIddPackagePopup = 120;
inline constexpr int kIddConfirm = 121;
inline constexpr int kIddScrape = 125;
inline constexpr int kIddStacker = 126;
inline constexpr int kIddPackagePopupShop = 129; // the package pop-up with the shop button
// The cartridge warnings: the default one, then the warning families 1-3.
inline constexpr int kIddChipWarning = 132;
inline constexpr int kIddChipWarning2 = 133;
inline constexpr int kIddChipWarning3 = 134;
inline constexpr int kIddChipWarning4 = 135;
// The ink-order dialog.
inline constexpr int kIddInkOrder = 140;
inline constexpr int kIddCdDvdTray = 141;
inline constexpr int kIddFeederTray = 142;

// Every template above.
inline constexpr std::array kTemplateIds{
    kIddStatusWindow, kIddTroubleSteps, kIddVersion,      kIddDoubleSided, kIddInkInfo,          kIddChipCheck,
    kIddPackagePopup, kIddConfirm,      kIddScrape,       kIddStacker,     kIddPackagePopupShop, kIddChipWarning,
    kIddChipWarning2, kIddChipWarning3, kIddChipWarning4, kIddCdDvdTray,   kIddFeederTray,       kIddInkOrder,
};

// Data resources (RCDATA): the trouble-shooting steps of topic t are resource kRcTroubleStepsBase + t.
inline constexpr int kRcTroubleStepsBase = 11010;
// The package pop-up's ink table: 6-byte entries of colour index, bitmap and colour name string.
inline constexpr int kRcPackageInkTable = 31190;

} // namespace vig
