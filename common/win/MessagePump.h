#pragma once
// Waiting on a thread that owns windows: its messages keep being dispatched while it waits, so its
// windows stay alive and what other threads post to them arrives.

#include <windows.h>

#include <functional>

namespace vig {

// Dispatches this thread's messages until `done` holds (true) or `timeoutMs` have passed (false).
// `done` is asked after every batch of messages and at least every 20 ms, so a condition that
// another thread makes true without a message is seen too. A WM_QUIT met on the way is posted
// again for the thread's own loop and ends the wait (false, unless `done` holds).
bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs);

// Dispatches this thread's messages for `ms` milliseconds (less when a WM_QUIT arrives).
void PumpMessagesFor(DWORD ms);

} // namespace vig
