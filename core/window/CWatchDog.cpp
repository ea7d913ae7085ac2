/*
 * Runs one thread that waits a period at a time and calls a procedure when the feed counter is the
 * same after the wait as before it. Feeding raises the counter and sets an event, which ends the
 * wait early and starts a new period. The fields both threads use are atomics, and the event
 * handle is replaced only while no watch thread exists.
 */
#include "window/CWatchDog.h"

#include "base/WindowMessages.h"
#include "trace/TraceScope.h"

#include <algorithm>

namespace vig {

namespace {

std::atomic<HWND> g_hEmergencyWindow{nullptr};

} // namespace

CWatchDog::CWatchDog() { TraceScope trace(L"CWatchDog::CWatchDog"); }

CWatchDog::~CWatchDog()
{
    TraceScope trace(L"CWatchDog::~CWatchDog");
    Shutdown();
}

void CWatchDog::SetPeriodSecond(int seconds)
{
    TraceScope trace(L"CWatchDog::SetPeriodSecond");
    // Takes effect from the next round, since a wait under way keeps its timeout. Shutdown puts
    // the default back, so set the period again before a new Wakeup.
    m_nPeriod.store(seconds);
}

void CWatchDog::Wakeup(const std::wstring& name, Procedure procedure)
{
    TraceScope trace(L"CWatchDog::Wakeup");
    // While a thread exists, the new name and procedure are ignored.
    if (m_Thread.Joinable()) return;
    m_bRunning.store(false);
    m_pProc.store(procedure);
    std::wstring eventName = L"WatchDogPeriodEvent_" + name;
    // A backslash separates namespaces in kernel object names, so a printer \\srv\p1 becomes
    // WatchDogPeriodEvent_//srv/p1.
    std::replace(eventName.begin(), eventName.end(), L'\\', L'/');
    trace.Print(L"EventName = %s\n", eventName.c_str());
    m_hEvent.Reset(::CreateEventW(nullptr, TRUE, FALSE, eventName.c_str()));
    // Set before the thread looks at it; cleared again when the thread cannot start.
    m_bRunning.store(true);
    if (!m_Thread.Start([this] { WatchDogMain(); })) m_bRunning.store(false);
}

void CWatchDog::IncrementCounter()
{
    TraceScope trace(L"CWatchDog::IncrementCounter");
    // Counted before the event is set, so the woken thread finds the change and skips the
    // procedure.
    ++m_nCounter;
    if (m_hEvent) ::SetEvent(m_hEvent.Get());
}

void CWatchDog::Shutdown()
{
    TraceScope trace(L"CWatchDog::Shutdown");
    if (m_Thread.Joinable()) {
        trace.Print(L"CWatchDog::Shutdown : thread is enable\n");
        // Cleared before the event is set, so that the woken thread sees it and leaves its loop.
        // The event is closed only after the thread has been stopped.
        m_bRunning.store(false);
        if (m_hEvent) ::SetEvent(m_hEvent.Get());
        trace.Print(L"CWatchDog::Shutdown : wait thread before\n");
        m_Thread.Stop(true);
        trace.Print(L"CWatchDog::Shutdown : wait thread after\n");
        trace.Print(L"CWatchDog::Shutdown : thread is disable\n");
    }
    m_hEvent.Reset();
    m_bRunning.store(false);
    m_nCounter.store(0);
    m_pProc.store(nullptr);
    m_nPeriod.store(kDefaultPeriod);
}

void CWatchDog::WatchDogMain()
{
    TraceScope trace(L"CWatchDog::WatchDogMain");
    while (m_bRunning.load()) {
        // Read before the event is reset: a feed between the two loses its signal but still shows
        // in the counter.
        const int counter = m_nCounter.load();
        const DWORD periodMs = static_cast<DWORD>(std::max(m_nPeriod.load(), 0)) * 1000;
        if (m_hEvent) {
            ::ResetEvent(m_hEvent.Get());
            trace.Print(L"CWatchDog::WatchDogMain : wait event before\n");
            ::WaitForSingleObject(m_hEvent.Get(), periodMs);
            trace.Print(L"CWatchDog::WatchDogMain : wait event after\n");
        } else {
            trace.Print(L"CWatchDog::WatchDogMain : wait sleep before\n");
            const DWORD start = ::GetTickCount();
            while (::GetTickCount() - start < periodMs) {
                // Without an event the wait goes in steps of at most a second, so a stop is
                // noticed early.
                if (!m_bRunning.load() || !m_Thread.Pause(1000)) {
                    trace.Print(L"CWatchDog::WatchDogMain : break of sleep\n");
                    break;
                }
            }
            trace.Print(L"CWatchDog::WatchDogMain : wait sleep after\n");
        }
        if (!m_bRunning.load()) break;
        const Procedure procedure = m_pProc.load();
        if (m_nCounter.load() == counter && procedure) {
            trace.Print(L"CWatchDog::WatchDogMain : call emergency proc\n");
            procedure();
        }
    }
    trace.Print(L"CWatchDog::WatchDogMain : end of watch\n");
    trace.Print(L"CWatchDog::WatchDogMain : exit\n");
}

// The procedure takes no argument, so the window reaches it through this global.
void SetEmergencyWindow(HWND window) { g_hEmergencyWindow.store(window); }

void EmergencyProc()
{
    TraceScope trace(L"EmergencyProc");
    const HWND window = g_hEmergencyWindow.load();
    if (!window) return;
    trace.Print(L"CDetail::Emergency\n");
    ::PostMessageW(window, WM_USERUPDATESTATUS, 1, 0);
}

} // namespace vig
