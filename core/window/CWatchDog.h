#pragma once
// Guards the status window against a status channel that has stopped answering: the window feeds it
// on every status result (IncrementCounter); when a whole period passes without one, its thread
// calls the emergency procedure, which makes the window evaluate its status again.

#include "win/Handles.h"
#include "win/WorkerThread.h"

#include <windows.h>

#include <atomic>
#include <string>

namespace vig {

class CWatchDog {
public:
    using Procedure = void (*)();

    CWatchDog();
    // Shutdown.
    virtual ~CWatchDog();
    CWatchDog(const CWatchDog&) = delete;
    CWatchDog& operator=(const CWatchDog&) = delete;

    void SetPeriodSecond(int seconds);
    // Starts watching for the printer (or port) `name` unless a thread already watches.
    void Wakeup(const std::wstring& name, Procedure procedure);
    void IncrementCounter();
    // Stops the thread, waits for its end, and resets every field (the period to 180).
    void Shutdown();

    int PeriodSecond() const { return m_nPeriod.load(); }
    bool IsRunning() const { return m_bRunning.load(); }

    static constexpr int kDefaultPeriod = 180;

private:
    void WatchDogMain();

    std::atomic<bool> m_bRunning{false};
    WorkerThread m_Thread;
    UniqueHandle m_hEvent;
    std::atomic<int> m_nPeriod{kDefaultPeriod};
    std::atomic<int> m_nCounter{0};
    std::atomic<Procedure> m_pProc{nullptr};
};

// The status window the emergency procedure wakes: the one status window of this process, or null.
void SetEmergencyWindow(HWND window);
// Posts WM_USERUPDATESTATUS (wParam 1) to that window, when there is one.
void EmergencyProc();

} // namespace vig
