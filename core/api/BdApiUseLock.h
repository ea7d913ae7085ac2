#pragma once
// The system-wide try-lock "VIGPIC_MUTEX_BDAPI" that keeps the live ink queries of all processes
// from using the communication library at the same time. It never waits.

#include <windows.h>

namespace vig {

// True when the lock was free and is now held for `threadId`. One holder per process is remembered.
bool TakeBdApiUseLock(DWORD threadId);
// Releases the lock when `threadId` is the one that holds it.
void ReleaseBdApiUseLock(DWORD threadId);

} // namespace vig
