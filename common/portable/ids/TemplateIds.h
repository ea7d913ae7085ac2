#pragma once
// Dialog templates of the driver's resource modules that the library's windows are made from, and
// the data resources it reads. Every window names its template here and nowhere else.

#include <array>

namespace vig {

inline constexpr int kIddStatusWindow = 102;
inline constexpr int kIddTroubleSteps = 103;
inline constexpr int kIddVersion = 104;
inline constexpr int kIddDoubleSided = 105;
inline constexpr int kIddChipCheck = 107; // the hidden window of a running cartridge check
inline constexpr int kIddConfirm = 121;
inline constexpr int kIddScrape = 125;
inline constexpr int kIddStacker = 126;
// The cartridge warnings: the default one, then the warning families 1-3.
inline constexpr int kIddChipWarning = 132;
inline constexpr int kIddChipWarning2 = 133;
inline constexpr int kIddChipWarning3 = 134;
inline constexpr int kIddChipWarning4 = 135;
inline constexpr int kIddCdDvdTray = 141;
inline constexpr int kIddFeederTray = 142;

// Every template above.
inline constexpr std::array kTemplateIds{
    kIddStatusWindow, kIddTroubleSteps, kIddVersion,   kIddDoubleSided, kIddChipCheck,
    kIddConfirm,      kIddScrape,       kIddStacker,   kIddChipWarning, kIddChipWarning2,
    kIddChipWarning3, kIddChipWarning4, kIddCdDvdTray, kIddFeederTray,
};

// Data resources (RCDATA): the trouble-shooting steps of topic t are resource kRcTroubleStepsBase + t.
inline constexpr int kRcTroubleStepsBase = 11010;

} // namespace vig
