#pragma once
// What the ink meter's commands (WM_USER, wParam = command, lParam = data block) do to its state.

#include "window/portable/InkMeterState.h"

#include <cstdint>

namespace vig {

// The commands the ink tank view sends (the others serve other styles of the same control).
inline constexpr int kMeterSetUpSlot = 13;
inline constexpr int kMeterSetLevel = 14;
inline constexpr int kMeterLevelWarning = 15;
inline constexpr int kMeterLevelEmpty = 16;
inline constexpr int kMeterLevelError = 18;
inline constexpr int kMeterOpaque = 26;

// The message's result for a command the meter carried out.
inline constexpr int kMeterCommandDone = 0;
// A command that reads the data block arrived without one: nothing changes.
inline constexpr int kMeterCommandRefused = -1;
// An unknown command changes nothing and answers this (kMeterUnknownCommandType7 for type 7).
inline constexpr int kMeterUnknownCommand = 7;
inline constexpr int kMeterUnknownCommandType7 = 8;

// Carries out `command` with `block` (kMeterBlockWords words, or null) and clamps the values to
// 0-100. A type or slot outside 1-12 names no value: what the command would write there is left out.
int ApplyMeterCommand(InkMeterState& state, int command, const std::int32_t* block) noexcept;

// WM_ENABLE: stores the flag; disabling also clears the twelve values.
void EnableMeter(InkMeterState& state, bool enable) noexcept;

} // namespace vig
