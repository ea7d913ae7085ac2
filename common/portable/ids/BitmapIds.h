#pragma once
// Bitmaps of the driver's bitmap module that the library names. The status pictures are the
// picture table's own numbers (status/portable/StatusTables.cpp).

#include <array>

namespace vig {

inline constexpr int kIdbBanner = 595; // the animated picture over the status and progress views, 120 x 42
inline constexpr std::array kIdbPrinting{589, 590, 591}; // the printing animation's frames, 111 x 88
inline constexpr int kIdbDoubleSided = 30500;            // the double-sided printing picture, 418 x 102

// Every bitmap above.
inline constexpr std::array kBitmapIds{kIdbBanner, kIdbPrinting[0], kIdbPrinting[1], kIdbPrinting[2], kIdbDoubleSided};

} // namespace vig
