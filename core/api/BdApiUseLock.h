#pragma once
// The system-wide try-lock "VIGPIC_MUTEX_BDAPI" that keeps the live ink queries of all processes
// from using the communication library at the same time. It never waits.

#include <windows.h>

namespace vig {

// True when the lock was free and is now held for `threadId`. One holder per process is remembered.
bool TakeBdApiUseLock(DWORD threadId);
// Releases the lock when `threadId` is the one that holds it.
void ReleaseBdApiUseLock(DWORD threadId);

// The lock for one scope of the calling thread.
class BdApiUseHold {
public:
    BdApiUseHold() : m_dwThread(::GetCurrentThreadId()), m_bHeld(TakeBdApiUseLock(m_dwThread)) {}
    ~BdApiUseHold()
    {
        if (m_bHeld) ReleaseBdApiUseLock(m_dwThread);
    }
    BdApiUseHold(const BdApiUseHold&) = delete;
    BdApiUseHold& operator=(const BdApiUseHold&) = delete;

    bool Held() const noexcept { return m_bHeld; }
    DWORD Thread() const noexcept { return m_dwThread; }

private:
    DWORD m_dwThread;
    bool m_bHeld;
};

} // namespace vig
