#pragma once
// Timer numbers of the library's windows, by the window they run on. Numbers need only differ
// within one window.

#include <array>
#include <cstdint>

namespace vig {

// The status window (its dialog).
inline constexpr std::uintptr_t kTimerProgress = 9; // the followed job has finished: look again
inline constexpr std::uintptr_t kTimerWait = 10;    // a waiting job's dialog is to be opened
inline constexpr std::uintptr_t kTimerCommErr = 11; // the communication-error grace has passed
inline constexpr std::uintptr_t kTimerReset = 12;   // the next job reset of a busy printer
// The tip view's text control.
inline constexpr std::uintptr_t kTimerTip = 1;
// An animated picture control.
inline constexpr std::uintptr_t kTimerAnimation = 20;
// The trouble-shooting steps dialog: the next frame of a step's picture.
inline constexpr std::uintptr_t kTimerStepFrame = 1;
// The track bar control: the repeat of a held key or button.
inline constexpr std::uintptr_t kTimerTrackBarRepeat = 99;

// The timers of the one window that runs several.
inline constexpr std::array kStatusWindowTimers{kTimerProgress, kTimerWait, kTimerCommErr, kTimerReset};

} // namespace vig
