#pragma once
// The track bar window's pieces beside its procedure: painting, and the thread's key hook.

#include "portable/ids/TimerIds.h"
#include "window/portable/TrackBarState.h"

#include <windows.h>

namespace vig {

// How often a held arrow key steps again on timer kTimerTrackBarRepeat.
inline constexpr UINT kTrackBarRepeatMs = 100;

// Paints the bar into an off-screen picture on `background` (the parent's brush for static
// controls, so the bar sits on the dialog's own colour; RGB(0, 128, 128) when null) and copies it
// straight to `target`.
void PaintTrackBar(HDC target, const RECT& client, const TrackBarState& state, HBRUSH background);

// Every track bar of a thread shares one message-filter hook, which hands the arrow keys that a
// dialog would take for its own navigation to the track bar that has the focus. The first bar of
// the thread installs it, the last one removes it.
void AddTrackBarKeyHook() noexcept;
void RemoveTrackBarKeyHook() noexcept;

} // namespace vig
