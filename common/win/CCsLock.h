#pragma once
// The lock of both programs: a critical section that knows whether it was initialised; entering
// and leaving an uninitialised one do nothing. CCsHold holds one for a scope.

#include <windows.h>

namespace vig {

class CCsLock {
public:
    CCsLock() { m_bInitialized = ::InitializeCriticalSectionAndSpinCount(&m_csCs, 0) != FALSE; }
    ~CCsLock()
    {
        if (m_bInitialized) ::DeleteCriticalSection(&m_csCs);
    }
    CCsLock(const CCsLock&) = delete;
    CCsLock& operator=(const CCsLock&) = delete;

    bool IsInitialized() const { return m_bInitialized; }
    void Enter()
    {
        if (!m_bInitialized) return;
        ::EnterCriticalSection(&m_csCs);
        m_bEntered = true;
    }
    void Leave()
    {
        if (!m_bInitialized) return;
        m_bEntered = false;
        ::LeaveCriticalSection(&m_csCs);
    }

private:
    CRITICAL_SECTION m_csCs{};
    bool m_bInitialized = false;
    bool m_bEntered = false;
};

class CCsHold {
public:
    explicit CCsHold(CCsLock& lock) : m_Lock(lock) { m_Lock.Enter(); }
    ~CCsHold() { m_Lock.Leave(); }
    CCsHold(const CCsHold&) = delete;
    CCsHold& operator=(const CCsHold&) = delete;

private:
    CCsLock& m_Lock;
};

} // namespace vig
