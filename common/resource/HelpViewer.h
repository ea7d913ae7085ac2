#pragma once
// The two help viewers: compiled HTML help (loaded on first use from the path the system registers
// for it, else from the system folder) and classic help. Each goes through one replaceable call,
// because classic help asks a modal question when its file is missing and real viewers have no place
// in tests (tests record the calls instead).

#include <windows.h>

#include <string>

namespace vig {

// HtmlHelpW's command for `file`: the help window, or null when none opened or the viewer is missing.
HWND OpenHtmlHelp(HWND owner, const std::wstring& file, UINT command, DWORD_PTR data);
// WinHelpW's command for `file`.
BOOL OpenClassicHelp(HWND owner, const std::wstring& file, UINT command, ULONG_PTR data);

// Tests put recorders in their place (null restores the system's).
using HtmlHelpCall = HWND(WINAPI*)(HWND owner, LPCWSTR helpFile, UINT command, DWORD_PTR data);
using WinHelpCall = BOOL(WINAPI*)(HWND owner, LPCWSTR helpFile, UINT command, ULONG_PTR data);
void SetHtmlHelpCallForTest(HtmlHelpCall call);
void SetWinHelpCallForTest(WinHelpCall call);

// HtmlHelpW's commands that the library gives.
inline constexpr UINT kHtmlHelpDisplayTopic = 0x0000; // HH_DISPLAY_TOPIC
inline constexpr UINT kHtmlHelpContext = 0x000F;      // HH_HELP_CONTEXT

} // namespace vig
