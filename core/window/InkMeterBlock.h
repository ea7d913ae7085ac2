#pragma once
// What an ink meter window keeps in its global memory block: its state and its grey palette.

#include "window/portable/InkMeterState.h"

#include <windows.h>

namespace vig {

struct InkMeterBlock {
    InkMeterState state;
    HPALETTE palette; // made on WM_CREATE, deleted on WM_DESTROY
};

// Paints the meter into an off-screen picture and copies it to `target`: straight when the meter
// is opaque, otherwise leaving out the background colour. Stores the layout results in the state.
void PaintInkMeter(HDC target, const RECT& client, InkMeterBlock& block);

} // namespace vig
