#pragma once
// The library's own window messages, all in one place so that no two of them share a number. Worker
// threads never touch a window's data: they post these to the window, which acts on its own thread.

#include <windows.h>

namespace vig {

// Between status windows (a request handed over by WM_COPYDATA) ------------------------------------

// wParam: the option word, lParam: the job ID to follow.
inline constexpr UINT WM_USERADDJOB = WM_USER + 5;
// Leave the hidden state for the detail layout.
inline constexpr UINT WM_USERDETAIL = WM_USER + 6;

// Command channel -> its owner --------------------------------------------------------------------

// After each command the channel sent. wParam: the channel handle (0 when it is negative); lParam:
// the command's result.
inline constexpr UINT WM_BDSENDREV = WM_USER + 20;
// The same notice as a call on the channel's worker thread: (user value, WM_BDSENDREV, wParam, lParam).
using BdSendRevCallback = void(CALLBACK*)(LPVOID user, UINT message, WPARAM wParam, LPARAM lParam);

// Progress meter -> status window and alert dialogs -----------------------------------------------

// wParam: who asks (0 the meter, 1 the window's own progress timer); lParam: the job ID.
inline constexpr UINT WM_PROGRESSIF_STATUS = WM_USER + 30;
// lParam: the job ID that waits.
inline constexpr UINT WM_PROGRESSIF_WAIT = WM_USER + 31;

// Status-channel thread -> the window that follows the printer ------------------------------------
// wParam carries the result as a signed number (ResultOfMessage), lParam is 0.

// The model check failed: -1 no model (or communication state 0), -2 another model (or state 3),
// -3 state 4, -4 state 5.
inline constexpr UINT WM_RESULT_BDDEVICEID = WM_USER + 40;
// The status channel could not be opened: -1 none offered, 0 or 1 chosen but not opened.
inline constexpr UINT WM_RESULT_BDSTCHANNEL = WM_USER + 41;
// A status was fetched: 1 means the status is ready.
inline constexpr UINT WM_RESULT_BDSTATUS = WM_USER + 42;

// The result as the window reads it back from wParam.
inline int ResultOfMessage(WPARAM wParam) { return static_cast<int>(static_cast<INT_PTR>(wParam)); }

// Status window ------------------------------------------------------------------------------------

// From the watchdog's emergency: update the status; wParam is the reason (1).
inline constexpr UINT WM_USERUPDATESTATUS = WM_USER + 50;
// From the double-sided printing dialog: lParam is that dialog, or null when it closes.
inline constexpr UINT WM_USERSETWAITDLG = WM_USER + 70;
// To the registered wait dialog: the printer went into error.
inline constexpr UINT WM_USERWAITDLGERROR = WM_USER + 71;

// Fixed numbers: status windows of other processes send them to each other.
static_assert(WM_USERADDJOB == 1029 && WM_USERDETAIL == 1030 && WM_BDSENDREV == 1044);
static_assert(WM_PROGRESSIF_STATUS == 1054 && WM_PROGRESSIF_WAIT == 1055);
static_assert(WM_RESULT_BDDEVICEID == 1064 && WM_RESULT_BDSTCHANNEL == 1065 && WM_RESULT_BDSTATUS == 1066);
static_assert(WM_USERUPDATESTATUS == 1074 && WM_USERSETWAITDLG == 1094 && WM_USERWAITDLGERROR == 1095);

} // namespace vig
