#pragma once
// What an ink meter shows for its state: the drawing style, the level, the ink colour, the marks,
// the percentage label and the bands of the multi-ink style. Sizes are InkTankGeometry's.

#include "window/portable/InkMeterState.h"

#include <cstdint>
#include <vector>

namespace vig {

enum class MeterStyle { None, Tank, MultiInk, Cylinder };

// By the last command: 5-8 and 20 multi-ink, 21-25 cylinder, 4, 17, 26 and 27 nothing, the rest tank.
MeterStyle StyleOf(int lastCommand) noexcept;

// The level the tank or cylinder shows (0-100): value[slot], value 1, value[type] or the multi-ink
// level, as the last command selects; 0 for commands that show none.
int ShownLevel(const InkMeterState& state) noexcept;

// The colour of meter type `type` (1-12); black for any other.
Colour TypeColour(int type) noexcept;
// The ink colour of an enabled tank or cylinder: the type's colour for commands 9-16, 18 and 21-25
// (light grey for black under command 18 once command 27 came), black for the others.
Colour InkColour(const InkMeterState& state) noexcept;
// Commands 18-20 show the ink hatched and the empty part in a fixed pattern.
bool ShowsErrorPattern(int lastCommand) noexcept;
// The level scale is only trimmed to the slot maximum for the slot commands that set levels.
bool UsesSlotMaximum(int lastCommand) noexcept;
// Commands 21-25 and 13-16, 18 read value[slot].
bool IsSlotCommand(int lastCommand) noexcept;

enum class MeterMark { None, Warning, Error };
// The mark at the right edge: warnings for low levels, errors for empty or failed inks; none while
// the meter is disabled.
MeterMark MarkOf(const InkMeterState& state) noexcept;
// The "%d%%" label after a mark: commands 11, 15 and 23 (and 7 for the two-ink kinds) while the
// warning value is not 0.
bool ShowsLabel(const InkMeterState& state) noexcept;

// One band of the multi-ink style: its colour, left to right.
struct InkBand {
    Colour colour;
};
struct MultiInkLook {
    std::vector<InkBand> bands; // empty for kinds without bands
    int sharePercent = 0;       // each band's share of the body width
    bool lastReachesEdge = false;
    int level = 0; // the common level, the lowest of the kind's values
};
MultiInkLook MultiInkLookOf(const InkMeterState& state);

// 64 greys for the meter's palette: entry n is n x 255 / 64 in red, green and blue.
inline constexpr int kGreyPaletteEntries = 64;
constexpr unsigned GreyPaletteLevel(int entry) noexcept { return static_cast<unsigned>(entry) * 255u / 64u; }

} // namespace vig
