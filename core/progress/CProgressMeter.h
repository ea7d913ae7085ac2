#pragma once
// Follows the print jobs of one printer through the progress interface, on a worker thread, and
// hands their progress and wait reasons to a window: the window adds jobs (AddPMJob), the thread
// keeps the followed job's record, posts WM_PROGRESSIF_STATUS and WM_PROGRESSIF_WAIT, and carries
// out the pause, resume and cancel requests. Everything the two threads share is read and written
// under the meter's lock, held only for the copy.

#include "progress/ProgressInterface.h"
#include "progress/portable/JobItems.h"
#include "progress/portable/JobRecord.h"
#include "win/CCsLock.h"
#include "win/WorkerThread.h"

#include <windows.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace vig {

class TraceScope;

class CProgressMeter {
public:
    CProgressMeter();
    // Destroy.
    ~CProgressMeter();
    CProgressMeter(const CProgressMeter&) = delete;
    CProgressMeter& operator=(const CProgressMeter&) = delete;

    // -1 when the lock could not be made, 0 when already initialised, 1 otherwise.
    int Initialize(const std::wstring& printerName, const std::wstring& portName);

    enum Setting { kNoticeWindow = 1, kAutoClearFlag = 2 };
    void SetSetting(Setting setting, std::uintptr_t value);
    // Makes `window` the notice window and gives the one it replaces, in one hold of the lock, so
    // that a dialog taking over the notices and giving them back never loses one to a stale window.
    HWND ExchangeNoticeWindow(HWND window);

    // False when the job is listed already. Starts following jobs when no thread does.
    bool AddPMJob(DWORD jobId, DWORD option);
    int GetJobCount();
    // 0 when there is no such position.
    DWORD GetJobId(int position);
    void RemoveJobAt(int position);
    // Takes the job off the list, wherever it stands now.
    void RemovePMJob(DWORD jobId) { RemoveListed(jobId); }

    // Pause (NVM_COMMAND_PAUSE), resume (NVM_COMMAND_RESUME) or cancel the job; the thread sends
    // the command on its next pass.
    void RequestJobCommand(DWORD jobId, JobCommand command);
    void CancelJob(DWORD jobId, DWORD reason);

    // The pending wait reason to handle first; false when none.
    bool GetWaitReason(DWORD* reason);
    void ClearWaitReason(DWORD reason);

    // The followed job's record; false (and `record` untouched) while there is none.
    bool GetJobStatus(JobRecord& record);
    // kJobHostInfoCopyBytes bytes from the record's host information.
    void GetJobHostInfo(std::uint8_t (&info)[kJobHostInfoCopyBytes]);
    InkSetIdentity GetInkSet();

    // Stops the thread and waits for it, however long the interface takes to return.
    void Destroy();

    // One pass over the followed job, as the thread makes it while the job runs: host information,
    // wait reasons, status, the notice and the requested command. Gives the pause before the next
    // pass, in ms. Public for the benchmark, which measures a pass against the bare round trips.
    DWORD ProgressPass(IProgressInterface& nvma, NvmaHandle handle, DWORD job, TraceScope& trace);

    // The interface library and its level, as Initialize chose them.
    const std::wstring& LibraryName() const { return m_szLibName; }
    DWORD InterfaceLevel() const { return m_dwLevel; }
    // Whether a thread follows the listed jobs (it ends by itself when none is left).
    bool IsFollowing();

private:
    struct ListedJob {
        DWORD dwJobId;
        DWORD dwOption;
    };

    void ProgressMain();
    std::unique_ptr<IProgressInterface> LoadInterface(TraceScope& trace);
    void FollowJobs(IProgressInterface& nvma, NvmaHandle handle);
    NvmaHandle OpenListedJob(IProgressInterface& nvma, TraceScope& trace);
    // Under the lock: drops the jobs the spooler no longer has; false when none is left.
    bool IsJobRemaining(TraceScope& trace);
    // Whether the thread goes on: jobs remain and no stop was asked. When it does not, the meter
    // counts as not following from here on, in the same hold of the lock, so that a job added
    // meanwhile starts a new thread.
    bool KeepFollowing(TraceScope& trace);
    void DeleteOldestJob();
    bool FindListed(DWORD jobId, DWORD* option);
    void RemoveListed(DWORD jobId);

    void ProgressMeterProc(IProgressInterface& nvma, NvmaHandle handle, DWORD job);
    void ReceiveJobInfo(IProgressInterface& nvma, NvmaHandle handle, DWORD job);
    bool ReceiveJobStatus(IProgressInterface& nvma, NvmaHandle handle, DWORD job);
    bool CheckWaitReason(IProgressInterface& nvma, NvmaHandle handle, DWORD job);
    // The job's wait reason less the bits the meter answers itself (always acknowledged, auto-cleared,
    // an ink set it can read): the bits left for the status window's dialogs.
    DWORD WaitBitsForWindow(IProgressInterface& nvma, NvmaHandle handle, DWORD job, TraceScope& trace);
    // False when the interface has no ink set for the job.
    bool ReadJobInkSet(IProgressInterface& nvma, NvmaHandle handle, DWORD job, TraceScope& trace);
    // Tells the window the job waits, then follows the bits until the window has answered them all;
    // false when the job is gone or the meter stops.
    bool FollowWaitBits(IProgressInterface& nvma, NvmaHandle handle, DWORD job, DWORD bits, TraceScope& trace);
    // Acknowledges to the interface the bits the window has answered; the bits still waiting.
    DWORD AcknowledgeAnsweredBits(IProgressInterface& nvma, NvmaHandle handle, DWORD job, DWORD bits,
                                  TraceScope& trace);
    int SendJobCommand(IProgressInterface& nvma, NvmaHandle handle, DWORD job);
    void RefreshHostInfo(IProgressInterface& nvma, NvmaHandle handle, DWORD job);
    void NotifyReceiveStatus(DWORD jobId);
    // False when there is no window to post to.
    bool PostToNoticeWindow(UINT message, WPARAM wParam, DWORD jobId);

    bool Stopping() const { return !m_Thread.IsRunning(); }
    // The thread's pauses: cut short by Destroy.
    void Pause(DWORD ms) const { m_Thread.Pause(ms); }
    // A DWORD item; false when the interface does not give it.
    bool GetDwordItem(IProgressInterface& nvma, NvmaHandle handle, DWORD job, DWORD item, DWORD& value);
    bool SetDwordItem(IProgressInterface& nvma, NvmaHandle handle, DWORD job, DWORD item, DWORD value);

    // Set once by Initialize.
    bool m_bInitialized = false;
    std::wstring m_szPrinterName;
    std::wstring m_szPortName;
    std::wstring m_szLibName = L"progif10.dll";
    DWORD m_dwLevel = 1;
    std::wstring m_szServiceName;
    bool m_bDebug = false; // skip the spooler check

    CCsLock m_csLock;
    // Under m_csLock --------------------------------------------------------------------------------
    std::list<ListedJob> m_JobArray;
    JobRecord m_JobInfo{};
    bool m_bJobInfoValid = false;
    bool m_bJobRemain = false;
    bool m_bFollowing = false; // a thread follows the list
    DWORD m_dwCommandJobId = 0;
    DWORD m_dwCommand = kNoJobCommand;
    DWORD m_dwDelReason = 0;
    DWORD m_dwWaitReason = 0;
    HWND m_hNoticeWnd = nullptr;
    DWORD m_dwAutoClearFlag = 0;
    InkSetIdentity m_InkSet;
    DWORD m_dwStartJobId = 0;
    // ---------------------------------------------------------------------------------------------

    WorkerThread m_Thread;
};

} // namespace vig
