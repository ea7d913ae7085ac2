#pragma once
// The lock of both programs: a critical section that knows whether it was initialised; entering
// and leaving an uninitialised one do nothing. CCsHold holds one for a scope.

#include <windows.h>

namespace vig {

class CCsLock {
public:
    CCsLock() { m_bInitialized = ::InitializeCriticalSectionAndSpinCount(&m_cs, 0) != FALSE; }
    ~CCsLock()
    {
        if (m_bInitialized) ::DeleteCriticalSection(&m_cs);
    }
    CCsLock(const CCsLock&) = delete;
    CCsLock& operator=(const CCsLock&) = delete;

    bool IsInitialized() const { return m_bInitialized; }
    void Enter()
    {
        if (!m_bInitialized) return;
        ::EnterCriticalSection(&m_cs);
        m_bEntered = true;
    }
    void Leave()
    {
        if (!m_bInitialized) return;
        m_bEntered = false;
        ::LeaveCriticalSection(&m_cs);
    }

private:
    CRITICAL_SECTION m_cs{};
    bool m_bInitialized = false;
    bool m_bEntered = false;
};

class CCsHold {
public:
    explicit CCsHold(CCsLock& lock) : m_lock(lock) { m_lock.Enter(); }
    ~CCsHold() { m_lock.Leave(); }
    CCsHold(const CCsHold&) = delete;
    CCsHold& operator=(const CCsHold&) = delete;

private:
    CCsLock& m_lock;
};

} // namespace vig
