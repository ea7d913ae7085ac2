/*
 * Derives what the ink meter shows from its state, without changing it. The last command decides
 * the style, which value is the level, whether the ink has a colour of its own, and the warning or
 * error mark. The type then picks that colour or, for the multi-ink style, the bands of
 * MultiInkLookOf, whose level ShownLevel passes on. The levels are used as ApplyMeterCommand left
 * them, already clamped.
 */
#include "window/portable/InkMeterLook.h"

#include <algorithm>
#include <initializer_list>

namespace vig {

namespace {

constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kCyan = Rgb(0, 255, 255);
constexpr Colour kMagenta = Rgb(255, 0, 255);
constexpr Colour kYellow = Rgb(255, 255, 0);
constexpr Colour kLightCyan = Rgb(128, 255, 255);
constexpr Colour kLightMagenta = Rgb(255, 128, 255);
constexpr Colour kOlive = Rgb(128, 128, 0);
constexpr Colour kLightGrey = Rgb(192, 192, 192);

// Type and slot may name no value; such an index reads as level 0 instead of reaching outside the
// array.
int Value(const InkMeterState& state, std::int64_t index) noexcept
{
    return IsMeterValueIndex(index) ? state.value[index] : 0;
}

// The search starts from the maximum, so an empty range would answer a full level.
int Lowest(const InkMeterState& state, int first, int last) noexcept
{
    int lowest = kMeterLevelMax;
    for (int i = first; i <= last; ++i) lowest = std::min(lowest, state.value[i]);
    return lowest;
}

bool In(int command, std::initializer_list<int> commands) noexcept
{
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

} // namespace

MeterStyle StyleOf(int lastCommand) noexcept
{
    // This test must come first: 5 to 8 also lie in the 0 to 19 range below and would come out as
    // Tank.
    if (In(lastCommand, {5, 6, 7, 8, 20})) return MeterStyle::MultiInk;
    if (lastCommand >= 21 && lastCommand <= 25) return MeterStyle::Cylinder;
    // Commands 4 and 17 are left out here, and 26 and 27 lie above both ranges, so after any of
    // these four the style is None.
    if (lastCommand >= 0 && lastCommand <= 19 && lastCommand != 4 && lastCommand != 17) return MeterStyle::Tank;
    return MeterStyle::None;
}

bool IsSlotCommand(int lastCommand) noexcept { return In(lastCommand, {13, 14, 15, 16, 18, 21, 22, 23, 24, 25}); }

// These are the slot commands of the tank style; the cylinder's, 21 to 25, do not use the maximum.
bool UsesSlotMaximum(int lastCommand) noexcept { return In(lastCommand, {13, 14, 15, 16, 18}); }

int ShownLevel(const InkMeterState& state) noexcept
{
    const int command = state.lastCommand;
    // The level is read from where the command wrote it: by slot, in value 1, or by type. After
    // command 14 with slot 4 it is value[4], whatever the type.
    if (IsSlotCommand(command)) return Value(state, state.slot);
    if (In(command, {0, 1, 2, 3, 19})) return state.value[1];
    if (In(command, {9, 10, 11, 12})) return Value(state, state.type);
    if (StyleOf(command) == MeterStyle::MultiInk) return MultiInkLookOf(state).level;
    return 0;
}

Colour TypeColour(int type) noexcept
{
    switch (type) {
    case 1:
        return kBlack;
    case 2:
        return kCyan;
    case 3:
        return kMagenta;
    case 4:
        return kYellow;
    case 5:
        return kLightCyan;
    case 6:
        return kLightMagenta;
    case 7:
        return kOlive;
    case 8:
        return Rgb(128, 128, 128);
    case 9:
        return Rgb(255, 0, 80);
    case 10:
        return Rgb(80, 0, 255);
    case 11:
        return kLightGrey;
    case 12:
        return Rgb(196, 196, 196);
    default:
        return kBlack;
    }
}

Colour InkColour(const InkMeterState& state) noexcept
{
    const int command = state.lastCommand;
    // Commands outside these ranges are black whatever the type, even command 0, which stores one.
    if (!(command >= 9 && command <= 16) && command != 18 && !(command >= 21 && command <= 25)) return kBlack;
    // The light black flag counts only under command 18; after other commands type 1 stays black.
    if (state.type == 1 && command == 18 && state.lightBlack) return kLightGrey;
    return TypeColour(state.type);
}

bool ShowsErrorPattern(int lastCommand) noexcept { return lastCommand >= 18 && lastCommand <= 20; }

MeterMark MarkOf(const InkMeterState& state) noexcept
{
    if (!state.enabled) return MeterMark::None;
    const int command = state.lastCommand;
    // Low levels warn; the commands that empty an ink show it as an error.
    if (In(command, {2, 7, 11, 15, 23, 24})) return MeterMark::Warning;
    if (In(command, {3, 8, 12, 16})) return MeterMark::Error;
    // errorValue outlives the command that stored it, so it is consulted only after commands that
    // have just written it.
    if (In(command, {18, 19, 20, 25}) && state.errorValue != 0) return MeterMark::Error;
    return MeterMark::None;
}

bool ShowsLabel(const InkMeterState& state) noexcept
{
    if (state.warningValue == 0) return false;
    const int command = state.lastCommand;
    // Commands 7 and 11 do not write warningValue themselves, so their label rests on what an
    // earlier command such as 15 left there.
    return In(command, {11, 15, 23}) || (command == 7 && (state.type == 2 || state.type == 3));
}

// The level is the lowest of the kind's values, so one low ink decides for the whole meter: type 2
// with value 2 at 60 and value 5 at 20 shows 20. An unknown type returns the default look.
MultiInkLook MultiInkLookOf(const InkMeterState& state)
{
    MultiInkLook look;
    switch (state.type) {
    case 2:
        look.bands = {{kCyan}, {kLightCyan}};
        look.sharePercent = 50;
        look.level = std::min(state.value[2], state.value[5]);
        break;
    case 3:
        look.bands = {{kMagenta}, {kLightMagenta}};
        look.sharePercent = 50;
        look.level = std::min(state.value[3], state.value[6]);
        break;
    case 4:
        look.bands = {{kCyan}, {kMagenta}, {kYellow}};
        look.sharePercent = 34;
        // Three shares of 34 make 102 percent, hence the flag that ends the last band at the edge.
        look.lastReachesEdge = true;
        look.level = Lowest(state, 2, 4);
        break;
    case 5:
        look.bands = {{kCyan}, {kYellow}, {kBlack}, {kMagenta}};
        look.sharePercent = 25;
        look.level = Lowest(state, 2, 5);
        break;
    case 6:
        look.bands = {{kCyan}, {kLightCyan}, {kMagenta}, {kLightMagenta}, {kYellow}};
        look.sharePercent = 20;
        look.level = Lowest(state, 2, 6);
        break;
    case 7:
        look.bands = {{kCyan}, {kLightCyan}, {kMagenta}, {kLightMagenta}, {kOlive}, {kYellow}};
        look.sharePercent = 17;
        // Six shares of 17 also make 102 percent.
        look.lastReachesEdge = true;
        look.level = Lowest(state, 2, 7);
        break;
    case 8:
        // The colours and values are those of type 5, with the bands in another order.
        look.bands = {{kBlack}, {kMagenta}, {kCyan}, {kYellow}};
        look.sharePercent = 25;
        look.level = Lowest(state, 2, 5);
        break;
    default:
        break;
    }
    return look;
}

} // namespace vig
