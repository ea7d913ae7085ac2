#pragma once
// The state of one ink meter window and the caller's data block that commands read. Plain data: the
// window keeps it in a zero-initialised global memory block, so all zero is a valid start before
// InitInkMeterState sets the values that do not start at zero.

#include "window/portable/Colour.h"

#include <cstdint>

namespace vig {

// The data block sent with a command (lParam of WM_USER): 32-bit words at these indexes.
inline constexpr int kMeterBlockWords = 70;
inline constexpr int kBlockType = 0;
inline constexpr int kBlockValue1 = 1;         // values 1 to 12 are words 1 to 12
inline constexpr int kBlockAttribute = 2;      // 64-bit, words 2-3 (commands 0, 5 and 9)
inline constexpr int kBlockSlotAttribute = 64; // 64-bit, words 64-65 (commands 13 and 21)
inline constexpr int kBlockSlot = 66;
inline constexpr int kBlockSlotMax = 67;
inline constexpr int kBlockState = 68;
inline constexpr int kBlockFlag = 69; // error flag, or the click command of commands 13 and 21

inline constexpr int kMeterValues = 12;
inline constexpr int kMeterLevelMax = 100;
// No click command: a click sends nothing.
inline constexpr int kNoClickCommand = -1;
// The starting background, which is also the colour left out when the meter is copied transparently.
inline constexpr Colour kMeterKeyColour = Rgb(0, 128, 128);

struct InkMeterState {
    std::int32_t type;                    // 1-12: the ink colour; other styles read it as a cartridge kind
    std::int32_t value[kMeterValues + 1]; // value[1] to value[12]; value[0] is not used
    std::int64_t attribute;               // kept for the caller, never drawn
    std::int32_t lastCommand;             // selects the drawing style
    std::int32_t enabled;
    std::int32_t slot;    // the value a slot command works on (1-12)
    std::int32_t slotMax; // 0-100: how much of the tank's height the slot uses
    std::int32_t warningValue;
    std::int32_t errorValue;
    std::int32_t errorFlag;
    std::int32_t clickCommand;
    std::int32_t bottomAlign; // 1: a shortened tank sits at the bottom of the control
    Colour background;
    std::int32_t opaque;
    std::int32_t lightBlack; // set by command 27: black is drawn light grey in error
    // Layout results of the last painting.
    std::int32_t levelLineY;
    std::int32_t labelX;
    std::int32_t labelY;
    std::int32_t labelShown;
    std::int32_t markSize;
};

// Sets the fields that do not start at zero: enabled, warning value 1, no click command, the key
// colour as background.
void InitInkMeterState(InkMeterState& state) noexcept;

// Value indexes run from 1 to 12; a type or slot outside them names no value.
constexpr bool IsMeterValueIndex(std::int64_t index) noexcept { return index >= 1 && index <= kMeterValues; }

} // namespace vig
