#include "win/WorkerThread.h"

#include <system_error>
#include <utility>

namespace vig {

WorkerThread::WorkerThread() : m_hStopEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

WorkerThread::~WorkerThread()
{
    Stop(true);
    // An owner that goes on its own thread leaves the rest of the work to finish by itself.
    if (m_Thread.joinable() && IsCurrent()) m_Thread.detach();
}

bool WorkerThread::Start(std::function<void()> work)
{
    if (m_Thread.joinable() || !work) return false;
    if (m_hStopEvent) ::ResetEvent(m_hStopEvent.Get());
    // Set before the thread exists, so that its first look at the flag cannot miss the start.
    m_bRunning.store(true);
    try {
        m_Thread = std::thread([this, work = std::move(work)] {
            m_ThreadId.store(std::this_thread::get_id());
            work();
        });
    } catch (const std::system_error&) {
        m_bRunning.store(false);
        return false;
    }
    return true;
}

void WorkerThread::Stop(bool wait)
{
    m_bRunning.store(false);
    if (m_hStopEvent) ::SetEvent(m_hStopEvent.Get());
    if (wait) Join();
}

void WorkerThread::Join()
{
    if (IsCurrent() || !m_Thread.joinable()) return;
    m_Thread.join();
    m_ThreadId.store(std::thread::id());
}

bool WorkerThread::Pause(DWORD ms) const
{
    if (!m_bRunning.load()) return false;
    if (m_hStopEvent) ::WaitForSingleObject(m_hStopEvent.Get(), ms);
    else ::Sleep(ms);
    return m_bRunning.load();
}

} // namespace vig
