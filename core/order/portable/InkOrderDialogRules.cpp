/*
 * Answers the dialog's questions from the mode number, by a table for the buttons and by ranges
 * for the headline and the stored level. The ranges rely on AUTO20, AUTO10 and AUTO05 having
 * consecutive numbers.
 */
#include "order/portable/InkOrderDialogRules.h"

#include "order/portable/InkOrderModes.h"
#include "portable/ids/StringIds.h"

namespace vig::order {

namespace {

struct ModeButtons {
    int mode;
    DialogButtons buttons;
};

// The remind-me-later button is on for just the three modes that RemindLaterLevel has a level for.
constexpr ModeButtons kButtons[] = {
    {kModeMenu, {true, false, true}},  {kModeAuto20, {true, true, true}},  {kModeAuto10, {true, true, true}},
    {kModeAuto05, {true, true, true}}, {kModeAuto00, {true, false, true}},
};

} // namespace

DialogButtons ButtonsOfMode(int mode) noexcept
{
    for (const ModeButtons& row : kButtons)
        if (row.mode == mode) return row.buttons;
    return {};
}

std::optional<HeadlineStrings> HeadlineOfMode(int mode) noexcept
{
    if (mode >= kModeAuto20 && mode <= kModeAuto05) return HeadlineStrings{kIdsInkOrderLow, kIdsInkOrderLowOld};
    if (mode == kModeAuto00) return HeadlineStrings{kIdsInkOrderOut, kIdsInkOrderOutOld};
    return std::nullopt;
}

std::optional<std::uint32_t> RemindLaterLevel(int mode, const InkOrderBorders& borders) noexcept
{
    if (mode < kModeAuto20 || mode > kModeAuto05) return std::nullopt;
    // The test above keeps the index within 1 to 3: AUTO20 is 4 - 4 + 1 = 1, which is 10 with the
    // default borders.
    return borders.b[static_cast<std::size_t>(mode - kModeAuto20 + 1)];
}

int SettleMessageKind(int kind, int shutOffDefOn) noexcept
{
    if (kind == 0 || kind == 1) return kind;
    return shutOffDefOn == 1 ? 1 : 0;
}

const wchar_t* MessageKindName(int kind) noexcept
{
    if (kind == 1) return L"ENABLE";
    if (kind == 0) return L"DISABLE";
    return L"UNKNOWN";
}

} // namespace vig::order
