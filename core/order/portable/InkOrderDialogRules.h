#pragma once
// The ink-order dialog's decisions by reminder mode (3 "MENU" ... 7 "AUTO00"): which buttons are
// enabled, which headline shows, what remind-me-later stores, and the message kind that the model's
// "ShutOffDefON" key settles. Byte-only, so it is tested natively.

#include "order/portable/InkOrderBorders.h"

#include <array>
#include <cstdint>
#include <optional>

namespace vig::order {

struct DialogButtons {
    bool buyNow = false;
    bool remindLater = false;
    bool cancel = false;
};

// An unknown mode enables none.
DialogButtons ButtonsOfMode(int mode) noexcept;

// The headline's string and the one taken when it is missing; none for "MENU" and unknown modes.
struct HeadlineStrings {
    unsigned id = 0;
    unsigned fallbackId = 0;
};
std::optional<HeadlineStrings> HeadlineOfMode(int mode) noexcept;

// The border remind-me-later stores for AUTO20, AUTO10 and AUTO05: the next lower one (B1, B2, B3);
// none for the other modes.
std::optional<std::uint32_t> RemindLaterLevel(int mode, const InkOrderBorders& borders) noexcept;

// The message kind: 1 and 0 stay; the undecided 2 (any other) becomes 1 when the model's
// "ShutOffDefON" is 1, else 0.
int SettleMessageKind(int kind, int shutOffDefOn) noexcept;
// "ENABLE" (1), "DISABLE" (0) or "UNKNOWN" (any other) for the trace line.
const wchar_t* MessageKindName(int kind) noexcept;

} // namespace vig::order
