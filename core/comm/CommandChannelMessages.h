#pragma once
// What a command channel tells its owner after each command it sent: message 1044 to a window
// (the owner handles it as OnBdSendRev), or the same values through a callback.

#include <windows.h>

namespace vig {

// wParam: the channel handle (0 when it is negative); lParam: the command's result.
inline constexpr UINT WM_BDSENDREV = 1044;

// Called on the command channel's worker thread with (user value, WM_BDSENDREV, wParam, lParam).
using BdSendRevCallback = void(CALLBACK*)(LPVOID user, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace vig
