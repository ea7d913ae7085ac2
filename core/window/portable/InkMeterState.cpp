/*
 * Gives a zeroed meter state its non-zero starting values and leaves the other fields alone.
 */
#include "window/portable/InkMeterState.h"

namespace vig {

void InitInkMeterState(InkMeterState& state) noexcept
{
    state.enabled = 1;
    state.warningValue = 1;
    state.clickCommand = kNoClickCommand;
    state.background = kMeterKeyColour;
}

} // namespace vig
