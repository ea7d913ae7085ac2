#include "win/MessagePump.h"

namespace vig {

namespace {

constexpr DWORD kPollMs = 20;

// Dispatches what is queued; false when a WM_QUIT came, which is put back.
bool DispatchQueued()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return true;
}

} // namespace

bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        const bool quit = !DispatchQueued();
        if (done && done()) return true;
        const ULONGLONG now = ::GetTickCount64();
        if (quit || now >= deadline) return false;
        const ULONGLONG left = deadline - now;
        // Input already in the queue (seen by an earlier peek but left there) wakes the wait too.
        ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left < kPollMs ? left : kPollMs), QS_ALLINPUT,
                                      MWMO_INPUTAVAILABLE);
    }
}

void PumpMessagesFor(DWORD ms) { PumpMessagesUntil(nullptr, ms); }

} // namespace vig
