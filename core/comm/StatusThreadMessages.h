#pragma once
// The messages a status-channel thread posts to the window that follows the printer. wParam carries
// the result as a signed number, lParam is 0.

#include <windows.h>

namespace vig {

// The model check failed: -1 no model (or communication state 0), -2 another model (or state 3),
// -3 state 4, -4 state 5.
inline constexpr UINT WM_RESULT_BDDEVICEID = WM_USER + 40;
// The status channel could not be opened: -1 none offered, 0 or 1 chosen but not opened.
inline constexpr UINT WM_RESULT_BDSTCHANNEL = WM_USER + 41;
// A status was fetched: 1 means the status is ready.
inline constexpr UINT WM_RESULT_BDSTATUS = WM_USER + 42;

static_assert(WM_RESULT_BDDEVICEID == 1064 && WM_RESULT_BDSTCHANNEL == 1065 && WM_RESULT_BDSTATUS == 1066);

// The result as the window reads it back from wParam.
inline int ResultOfMessage(WPARAM wParam) { return static_cast<int>(static_cast<INT_PTR>(wParam)); }

} // namespace vig
