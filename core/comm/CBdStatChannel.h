#pragma once
// A status channel served by a worker thread, so that the window following the printer never
// blocks on it: the thread opens the channel, fetches one status reply and posts the outcome
// (base/WindowMessages.h) to the window. Started without a window, the thread calls the callback
// with the same message instead.

#include "comm/CBdApiChannel.h"
#include "comm/portable/StatusRead.h"
#include "win/WorkerThread.h"

#include <windows.h>

#include <vector>

namespace vig {

class TraceScope;

class CBdStatChannel : public CBdApiChannel {
public:
    // Called on the thread, in place of posting, when the thread was started without a window.
    using StatusCallback = void(CALLBACK*)(LPARAM userValue, UINT message, WPARAM wParam, LPARAM lParam);

    // kind: 1 printer name, 0 port name.
    CBdStatChannel(int kind, const wchar_t* name);
    ~CBdStatChannel() override;

    // 1 when a thread was started; 0 while one runs or when it cannot be started.
    virtual int StartStatusThread(HWND window, StatusCallback callback, LPARAM userValue);
    // Clears the running flag; with wait 1 also waits for the thread and closes its handle.
    virtual void EndStatusThread(int wait);
    // Waits without time-out until the thread has ended by itself; not on the thread.
    void WaitStatusThread();
    // 1 with the last reply replaced; 0 no status; negative a failure.
    virtual int GetPrinterStatus();
    // The index-th status channel to try; 0 after the last.
    virtual DWORD EnumChannel(int index);
    // The thread's work: one pass here.
    virtual DWORD BdStatusThreadMain();

    // 1 opened, 0 a channel was chosen but did not open, -1 no channel.
    int OpenStatusChannel();

    bool IsRunning() const { return m_Worker.IsRunning(); }
    bool IsChannelOpen() const { return ChannelHandle() > 0; }
    // Written by the thread; read it only after WM_RESULT_BDSTATUS arrived.
    const std::vector<BYTE>& LastReply() const { return m_LastReply; }
    DWORD LastReplySize() const { return static_cast<DWORD>(m_LastReply.size()); }
    HWND Window() const { return m_hWnd; }
    StatusCallback Callback() const { return m_pCallback; }
    LPARAM UserValue() const { return m_lUserValue; }

protected:
    // Waits up to `ms`, less when the running flag is cleared; true while still running.
    bool SleepWhileRunning(DWORD ms) const { return m_Worker.Pause(ms); }
    void Post(UINT message, int result) const;
    // Reads a status reply from the open channel into `ask`, as `reading` has it (StatusRead.h),
    // with the trace lines of both calls.
    int ReadReply(const StatusReading& reading, SizeProtocol<DWORD>& ask, TraceScope& trace);

private:
    HWND m_hWnd = nullptr;
    std::vector<BYTE> m_LastReply;
    StatusCallback m_pCallback = nullptr;
    LPARAM m_lUserValue = 0;
    // Last, so that it is gone before anything the thread uses.
    WorkerThread m_Worker;
};

} // namespace vig
