#include "window/MeterClasses.h"
#include "window/TrackBarBlock.h"

namespace vig {

namespace {

thread_local HHOOK t_hook = nullptr;
thread_local int t_users = 0;

bool IsArrow(WPARAM key) { return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN; }

bool IsTrackBar(HWND hWnd)
{
    char name[32] = {};
    return ::GetClassNameA(hWnd, name, sizeof name) > 0 && ::lstrcmpiA(name, kTrackBarClassName) == 0;
}

// A dialog asks the hook before it handles a key itself. An arrow key for a focused track bar goes
// to the bar and no further: the dialog would otherwise move the focus away from it.
LRESULT CALLBACK Filter(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (code >= 0 && msg && msg->message == WM_KEYDOWN && IsArrow(msg->wParam)) {
        const HWND focus = ::GetFocus();
        if (focus && IsTrackBar(focus)) {
            ::SendMessageW(focus, WM_KEYDOWN, msg->wParam, msg->lParam);
            return TRUE;
        }
    }
    return ::CallNextHookEx(t_hook, code, wParam, lParam);
}

} // namespace

void AddTrackBarKeyHook() noexcept
{
    if (t_users++ == 0) t_hook = ::SetWindowsHookExW(WH_MSGFILTER, &Filter, nullptr, ::GetCurrentThreadId());
}

void RemoveTrackBarKeyHook() noexcept
{
    if (t_users == 0 || --t_users > 0) return;
    if (t_hook) ::UnhookWindowsHookEx(t_hook);
    t_hook = nullptr;
}

} // namespace vig
