#pragma once
// The one way both programs start a thread: a worker owned by one object. It is started with the
// work it runs; Stop clears its running flag (which the work reads between steps) and wakes its
// pauses, and the owner joins it, explicitly or when the WorkerThread goes.

#include "win/Handles.h"

#include <windows.h>

#include <atomic>
#include <functional>
#include <thread>

namespace vig {

class WorkerThread {
public:
    WorkerThread();
    // Stops and joins the thread.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Sets the running flag and runs `work` on a new thread. False while a thread is still to be
    // joined (also one whose work has ended), or when no thread can be started.
    bool Start(std::function<void()> work);
    // Clears the running flag and wakes a pause; with wait, joins as Join does.
    void Stop(bool wait);
    // Waits without time-out for the thread to end; not on the thread itself, which cannot wait
    // for its own end (it is joined later by its owner).
    void Join();

    // Set from Start until Stop, whether or not the work still runs.
    bool IsRunning() const { return m_bRunning.load(); }
    bool IsCurrent() const { return m_ThreadId.load() == std::this_thread::get_id(); }
    // A thread was started and is not joined yet (Start refuses then). For the owner's thread.
    bool Joinable() const { return m_Thread.joinable(); }
    // Waits up to `ms`, less when the thread is stopped meanwhile; IsRunning() afterwards.
    bool Pause(DWORD ms) const;

private:
    std::atomic<bool> m_bRunning{false};
    UniqueHandle m_hStopEvent;
    // Set by the thread itself before its work begins, so that the work can tell it is the thread
    // even before the owner's m_Thread holds it; m_Thread is touched by the owner only.
    std::atomic<std::thread::id> m_ThreadId{};
    std::thread m_Thread;
};

} // namespace vig
