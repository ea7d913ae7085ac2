/*
 * Shows a message box on the calling thread and, when a thread timer fires, posts OK to that
 * thread's dialog windows so that the modal call returns.
 */
#include "TimedMessageBox.h"

#include <windows.h>

namespace vigsim {

namespace {

BOOL CALLBACK CloseMessageBox(HWND window, LPARAM)
{
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    if (::lstrcmpW(className, L"#32770") == 0) ::PostMessageW(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

// A thread timer: the message box's own loop dispatches it.
void CALLBACK OnTimeUp(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    ::EnumThreadWindows(::GetCurrentThreadId(), CloseMessageBox, 0);
}

} // namespace

void ShowTimedMessageBox(const std::wstring& text, const std::wstring& caption, unsigned seconds)
{
    const UINT_PTR timer = ::SetTimer(nullptr, 0, seconds * 1000, OnTimeUp);
    ::MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
    // Stops the timer when a person answered first, so it cannot close a later dialog of this
    // thread.
    if (timer) ::KillTimer(nullptr, timer);
}

} // namespace vigsim
