#include "win/WorkerThread.h"

#include <system_error>
#include <utility>

namespace vig {

WorkerThread::WorkerThread() : m_hStopEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

WorkerThread::~WorkerThread()
{
    Stop(true);
    // An owner that goes on its own thread leaves the rest of the work to finish by itself.
    if (m_thread.joinable() && IsCurrent()) m_thread.detach();
}

bool WorkerThread::Start(std::function<void()> work)
{
    if (m_thread.joinable() || !work) return false;
    if (m_hStopEvent) ::ResetEvent(m_hStopEvent.Get());
    // Set before the thread exists, so that its first look at the flag cannot miss the start.
    m_bRunning.store(true);
    try {
        m_thread = std::thread([this, work = std::move(work)] {
            m_threadId.store(std::this_thread::get_id());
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
    if (IsCurrent() || !m_thread.joinable()) return;
    m_thread.join();
    m_threadId.store(std::thread::id());
}

bool WorkerThread::Pause(DWORD ms) const
{
    if (!m_bRunning.load()) return false;
    if (m_hStopEvent) ::WaitForSingleObject(m_hStopEvent.Get(), ms);
    else ::Sleep(ms);
    return m_bRunning.load();
}

} // namespace vig
