/*
 * Follows the print jobs of one printer on a worker thread and keeps a record of the current one
 * for other threads to read. AddPMJob lists a job and starts the worker, which loads an interface
 * library, opens a listed job, polls its status and wait reasons, and posts messages to the notice
 * window. Callers answer through shared fields, such as the command slot and m_dwWaitReason, that
 * the worker picks up on its next pass. m_csLock guards that shared state and is not held during
 * calls into the interface. Initialize must come before AddPMJob, because the worker reads the
 * names it sets.
 */
#include "progress/CProgressMeter.h"

#include "base/WindowMessages.h"
#include "datfile/CDatReader.h"
#include "datfile/DriverFiles.h"
#include "datfile/DriverPaths.h"
#include "progress/portable/JobCommandRule.h"
#include "progress/portable/WaitReasons.h"
#include "resource/RegRead.h"
#include "status/SpoolerJobs.h"
#include "trace/TraceScope.h"
#include "win/Handles.h"

#include <winspool.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace vig {

namespace {

// Wide reinterprets the record's char16_t text as wchar_t for the trace, which works just while
// both have the same size.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

const wchar_t* TrueFalse(bool value) { return value ? L"TRUE" : L"FALSE"; }

// An item of exactly `N` bytes; false when the interface does not give it.
template <std::size_t N>
bool GetItem(IProgressInterface& nvma, NvmaHandle handle, DWORD job, DWORD item, std::array<std::uint8_t, N>& bytes)
{
    // Zeroed first, so bytes that the interface does not fill read as 0.
    bytes.fill(0);
    DWORD needed = 0;
    return nvma.GetJobInfo(handle, job, item, bytes.data(), static_cast<DWORD>(N), &needed);
}

} // namespace

CProgressMeter::CProgressMeter() = default;

// The worker's lambda holds `this`, so the thread has to be over before the members are destroyed.
CProgressMeter::~CProgressMeter() { Destroy(); }

// Returns -1 without a usable lock, 0 when it was already done and 1 after the first setup. The
// library name is looked for under the driver's registry key, then in the driver's information
// file; the level records whether either gave one.
int CProgressMeter::Initialize(const std::wstring& printerName, const std::wstring& portName)
{
    TraceScope trace(L"CProgressMeter::Initialize");
    if (!m_csLock.IsInitialized()) return -1;
    if (m_bInitialized) return 0;
    m_szPrinterName = printerName;
    m_szPortName = portName;

    std::wstring library;
    CDatReader reader;
    if (reader.LoadByPrinter(printerName)) {
        const std::wstring driverKey = DriverKeyPath(reader.DriverName());
        library = reader.GetPrivateRegString(driverKey, L"ProgressDllName");
        if (!library.empty()) trace.Print(L"ProgressDllName(from driver key) = %s\n", library.c_str());
        m_szServiceName = reader.GetPrivateRegString(driverKey, L"VIGSRV_INTERNALNAME");
    }
    if (library.empty()) {
        DriverFiles files;
        if (FindDriverFilesByPrinter(printerName, files)) library = ReadDriverInfoKey(files, L"ProgressMeterI");
        if (!library.empty()) trace.Print(L"ProgressDllName(from vif) = %s\n", library.c_str());
    }
    if (library.empty()) {
        trace.Print(L"I/F name not found\n");
        // Without a name from the driver, the standard library is used at level 1. LoadInterface
        // falls back to the same pair when a level 2 library does not load.
        m_szLibName = L"progif10.dll";
        m_dwLevel = 1;
    } else {
        m_szLibName = library;
        m_dwLevel = 2;
    }
    trace.Print(L"I/F level = %d\n", m_dwLevel);

    DWORD debug = 0;
    // In debug mode IsJobRemaining skips the spooler check, so a listed job stays even when the
    // spooler does not know it.
    m_bDebug = ReadRegNumber(HKEY_LOCAL_MACHINE, L"Software\\Norva\\VIG3\\Debug", L"EnableProgress", debug) &&
               debug != 0;
    m_bInitialized = true;
    return 1;
}

void CProgressMeter::SetSetting(Setting setting, std::uintptr_t value)
{
    CCsHold hold(m_csLock);
    if (setting == kNoticeWindow) m_hNoticeWnd = reinterpret_cast<HWND>(value);
    if (setting == kAutoClearFlag) m_dwAutoClearFlag = static_cast<DWORD>(value);
}

// Reads and replaces the window in one hold, so no other setter can come between, and the caller
// can put the previous window back later.
HWND CProgressMeter::ExchangeNoticeWindow(HWND window)
{
    CCsHold hold(m_csLock);
    const HWND previous = m_hNoticeWnd;
    m_hNoticeWnd = window;
    return previous;
}

// Returns false just for a job that is already listed. A running worker finds the new job in the
// list by itself; a thread is started when none is following.
bool CProgressMeter::AddPMJob(DWORD jobId, DWORD option)
{
    TraceScope trace(L"CProgressMeter::AddPMJob");
    bool start = false;
    {
        CCsHold hold(m_csLock);
        // FindListed takes m_csLock again while it is held here, so the lock has to allow the same
        // thread to enter twice.
        if (FindListed(jobId, nullptr)) return false;
        m_JobArray.push_back({jobId, option});
        if (!m_bFollowing) {
            // Set in the same hold as the test, before the thread exists, so a second caller does
            // not start another one.
            m_bFollowing = true;
            m_dwStartJobId = jobId;
            start = true;
        }
    }
    if (!start) return true;
    // The previous thread has decided to end (it no longer follows); wait until it has.
    m_Thread.Join();
    if (!m_Thread.Start([this] { ProgressMain(); })) {
        trace.Print(L"*** Error *** : the progress thread cannot start\n");
        CCsHold hold(m_csLock);
        // The job stays listed, and the cleared flag lets the next AddPMJob try to start the
        // thread again.
        m_bFollowing = false;
    }
    return true;
}

int CProgressMeter::GetJobCount()
{
    CCsHold hold(m_csLock);
    return static_cast<int>(m_JobArray.size());
}

DWORD CProgressMeter::GetJobId(int position)
{
    CCsHold hold(m_csLock);
    // The worker may remove jobs between GetJobCount and this call, so a position that was valid a
    // moment ago can be out of range; it gives 0.
    if (position < 0 || position >= static_cast<int>(m_JobArray.size())) return 0;
    return std::next(m_JobArray.begin(), position)->dwJobId;
}

void CProgressMeter::RemoveJobAt(int position)
{
    CCsHold hold(m_csLock);
    if (position < 0 || position >= static_cast<int>(m_JobArray.size())) return;
    m_JobArray.erase(std::next(m_JobArray.begin(), position));
}

// Leaves the command in a single slot that the worker empties in SendJobCommand. A second request
// before that replaces the first, whatever job it was for.
void CProgressMeter::RequestJobCommand(DWORD jobId, JobCommand command)
{
    CCsHold hold(m_csLock);
    m_dwCommandJobId = jobId;
    m_dwCommand = command;
    m_dwDelReason = 0;
}

// Uses the same slot as RequestJobCommand, with a reason that SendJobCommand hands to the
// interface ahead of the delete.
void CProgressMeter::CancelJob(DWORD jobId, DWORD reason)
{
    TraceScope trace(L"CProgressMeter::CancelJob");
    trace.Print(L"dwReason : 0x%08x\n", reason);
    CCsHold hold(m_csLock);
    m_dwCommandJobId = jobId;
    m_dwCommand = NVM_COMMAND_DELETE;
    m_dwDelReason = reason;
}

bool CProgressMeter::GetWaitReason(DWORD* reason)
{
    TraceScope trace(L"CProgressMeter::GetWaitReason");
    DWORD bits = 0;
    {
        CCsHold hold(m_csLock);
        bits = m_dwWaitReason;
    }
    if (bits == 0) return false;
    // Several bits can be set at once; SelectWaitReason makes one value of them for the caller.
    // m_dwWaitReason itself stays unchanged until ClearWaitReason.
    const DWORD selected = SelectWaitReason(bits);
    trace.Print(L"SelectReason : *lpdwWaitReason = 0x%08x\n", selected);
    if (reason) *reason = selected;
    return true;
}

// Marks wait reasons as answered. The waiting worker compares m_dwWaitReason with the bits it had
// before and passes the difference on, so clearing a bit here is what lets the job go on.
void CProgressMeter::ClearWaitReason(DWORD reason)
{
    CCsHold hold(m_csLock);
    m_dwWaitReason &= ~reason;
}

bool CProgressMeter::GetJobStatus(JobRecord& record)
{
    TraceScope trace(L"CProgressMeter::GetJobStatus");
    CCsHold hold(m_csLock);
    // Set by the first complete status and cleared when the job ends; without it `record` is left
    // as it was.
    if (!m_bJobInfoValid) {
        trace.Print(L"Progress Information : Not Found\n");
        return false;
    }
    record = m_JobInfo;
    trace.Print(L"Progress Information : Found\n");
    trace.Print(L" dwJobId      : 0x%08x\n", record.dwJobId);
    trace.Print(L" dwParam      : 0x%08x\n", record.dwParam);
    trace.Print(L" szDocument[] : %s\n", Wide(record.szDocument));
    trace.Print(L" dwJobStatus  : 0x%08x\n", record.dwJobStatus);
    trace.Print(L" Job Progress : %d/%d\n", record.dwProgressDone, record.dwProgressTotal);
    return true;
}

// Does not look at m_bJobInfoValid: RefreshHostInfo fills this part before the first status of a
// job arrives.
void CProgressMeter::GetJobHostInfo(std::uint8_t (&info)[kJobHostInfoCopyBytes])
{
    CCsHold hold(m_csLock);
    std::memcpy(info, reinterpret_cast<const std::uint8_t*>(&m_JobInfo) + offsetof(JobRecord, hostInfo),
                kJobHostInfoCopyBytes);
}

InkSetIdentity CProgressMeter::GetInkSet()
{
    CCsHold hold(m_csLock);
    return m_InkSet;
}

void CProgressMeter::Destroy()
{
    TraceScope trace(L"CProgressMeter::Destroy");
    trace.Print(L"enter : WaitForSingleObject[2]\n");
    m_Thread.Stop(true);
    trace.Print(L"exit : WaitForSingleObject[2]\n");
}

bool CProgressMeter::IsFollowing()
{
    CCsHold hold(m_csLock);
    return m_bFollowing;
}

// The worker thread ------------------------------------------------------------------------------

void CProgressMeter::ProgressMain()
{
    // The outer loop of the worker: while jobs remain, open one that the interface accepts and
    // follow it until its handle is done, then look again a second later. If no library loads, one
    // job is given up and the thread ends.
    TraceScope trace(L"CProgressMeter::ProgressMain");
    std::unique_ptr<IProgressInterface> nvma = LoadInterface(trace);
    if (!nvma) {
        trace.Print(L"*** Error *** : NVMA_Load : hNvmaInst == NULL\n");
        DeleteOldestJob();
    } else {
        while (KeepFollowing(trace)) {
            if (const NvmaHandle handle = OpenListedJob(*nvma, trace)) FollowJobs(*nvma, handle);
            Pause(1000);
        }
        nvma.reset(); // NVMA_Free
    }
    CCsHold hold(m_csLock);
    m_bFollowing = false;
}

std::unique_ptr<IProgressInterface> CProgressMeter::LoadInterface(TraceScope& trace)
{
    ProgressInterfaceRequest request;
    request.printerName = m_szPrinterName;
    request.serviceName = m_szServiceName;
    {
        // AddPMJob writes m_dwStartJobId from another thread; the names around it were set by
        // Initialize before the worker began.
        CCsHold hold(m_csLock);
        request.startJobId = m_dwStartJobId;
    }
    request.library = m_szLibName;
    trace.Print(L"enter : NVMA_Load\n");
    std::unique_ptr<IProgressInterface> nvma = NVMA_Load(request);
    if (!nvma && m_dwLevel == 2) {
        // The driver's library failed: the standard one at the first level.
        request.library = L"progif10.dll";
        // The library and the level change together, because the level is also passed to Open. The
        // change lasts, so a later thread of this object goes straight to the standard library.
        m_szLibName = request.library;
        m_dwLevel = 1;
        nvma = NVMA_Load(request);
    }
    trace.Print(L"exit : NVMA_Load\n");
    return nvma;
}

bool CProgressMeter::KeepFollowing(TraceScope& trace)
{
    // The test of the list and the clearing of the flag share one hold. A job added before it is
    // still seen by IsJobRemaining; one added after it finds m_bFollowing false and starts a new
    // thread.
    CCsHold hold(m_csLock);
    const bool keep = !Stopping() && IsJobRemaining(trace);
    if (!keep) m_bFollowing = false;
    return keep;
}

// Drops the jobs that the spooler reports as gone and tells whether others are left. The caller
// holds m_csLock, as the list is changed here without taking it.
bool CProgressMeter::IsJobRemaining(TraceScope& trace)
{
    if (!m_bDebug) {
        UniquePrinter printer;
        // If the printer cannot be opened, no job is removed, so a passing failure does not empty
        // the list.
        if (::OpenPrinterW(const_cast<wchar_t*>(m_szPrinterName.c_str()), printer.Put(), nullptr)) {
            int index = 0;
            // The loop header advances `index` but not `job`, since erase already returns the next
            // element. With jobs 5, 6 and 7 and 6 gone, the trace shows index 1 and the list
            // becomes 5, 7.
            for (auto job = m_JobArray.begin(); job != m_JobArray.end(); ++index) {
                const JobPresence presence = QueryJobPresence(printer.Get(), job->dwJobId);
                if (!presence.bGone) {
                    ++job;
                    continue;
                }
                trace.Print(L"m_JobArray[%d].dwJobId = 0x%x, Needed = %d, dwLastError = %d\n", index, job->dwJobId,
                            presence.dwNeeded, presence.dwLastError);
                job = m_JobArray.erase(job);
            }
        }
    }
    m_bJobRemain = !m_JobArray.empty();
    if (!m_bJobRemain) trace.Print(L"size of m_JobArray = 0\n");
    return m_bJobRemain;
}

void CProgressMeter::DeleteOldestJob()
{
    TraceScope trace(L"CProgressMeter::DeleteOldestJob");
    CCsHold hold(m_csLock);
    if (m_JobArray.empty()) return;
    trace.Print(L"Delete Oldest Job\n");
    m_JobArray.pop_front();
}

// `option` may be null when the caller wants just the answer; it is written only when the job is
// found.
bool CProgressMeter::FindListed(DWORD jobId, DWORD* option)
{
    CCsHold hold(m_csLock);
    const auto job = std::find_if(m_JobArray.begin(), m_JobArray.end(),
                                  [jobId](const ListedJob& listed) { return listed.dwJobId == jobId; });
    if (job == m_JobArray.end()) return false;
    if (option) *option = job->dwOption;
    return true;
}

void CProgressMeter::RemoveListed(DWORD jobId)
{
    CCsHold hold(m_csLock);
    m_JobArray.remove_if([jobId](const ListedJob& listed) { return listed.dwJobId == jobId; });
}

NvmaHandle CProgressMeter::OpenListedJob(IProgressInterface& nvma, TraceScope& trace)
{
    // Works on a copy, so that other threads can use the list while Open runs.
    std::list<ListedJob> jobs;
    {
        CCsHold hold(m_csLock);
        jobs = m_JobArray;
    }
    for (const ListedJob& job : jobs) {
        // Open gets the address of a copy, so the trace below shows the listed ID whatever Open
        // writes there.
        DWORD jobId = job.dwJobId;
        const NvmaHandle handle = nvma.Open(m_szPrinterName.c_str(), m_szPortName.c_str(), m_dwLevel, &jobId);
        trace.Print(L"NVMA_Open : dwJobId = 0x%08x, hNvma = %p\n", job.dwJobId, handle);
        if (handle) return handle;
    }
    return nullptr;
}

// Watches which job the interface is working on and follows it when its spooler ID is listed;
// other jobs are passed over with a one-second wait. Takes over `handle` and closes it at the end.
void CProgressMeter::FollowJobs(IProgressInterface& nvma, NvmaHandle handle)
{
    while (!Stopping() && nvma.Test(handle)) {
        const DWORD job = nvma.GetCurrentJob(handle);
        DWORD jobId = 0;
        DWORD option = 0;
        if (GetDwordItem(nvma, handle, job, kItemSpoolerJobId, jobId) && FindListed(jobId, &option)) {
            {
                CCsHold hold(m_csLock);
                // Starts from an empty record, so nothing of the previous job shows through where
                // an item cannot be read.
                m_JobInfo = JobRecord{};
                m_JobInfo.dwJobId = jobId;
                m_JobInfo.dwParam = option;
            }
            RefreshHostInfo(nvma, handle, job);
            if (CheckWaitReason(nvma, handle, job)) ProgressMeterProc(nvma, handle, job);
            // On a stop the job stays listed and no message is posted.
            if (Stopping()) break;
            // After ProgressMeterProc the record is no longer valid, so a window that reacts with
            // GetJobStatus gets false and can tell that the job is over.
            NotifyReceiveStatus(jobId);
            RemoveListed(jobId);
        }
        Pause(1000);
    }
    {
        CCsHold hold(m_csLock);
        m_JobInfo = JobRecord{};
        m_bJobInfoValid = false;
        // A command left in the slot is dropped along with the record, so it does not carry over
        // to the next handle.
        m_dwCommandJobId = 0;
        m_dwCommand = kNoJobCommand;
        m_dwDelReason = 0;
    }
    nvma.Close(handle);
}

// Follows one job from StartProgress to EndProgress. The names and paper texts are read once at
// the start, the status on each pass, and the length of the pause comes from ProgressPass.
void CProgressMeter::ProgressMeterProc(IProgressInterface& nvma, NvmaHandle handle, DWORD job)
{
    TraceScope trace(L"CProgressMeter::ProgressMeterProc");
    nvma.StartProgress(handle, job);
    ReceiveJobInfo(nvma, handle, job);
    while (!Stopping() && nvma.TestJob(handle, job)) Pause(ProgressPass(nvma, handle, job, trace));
    nvma.EndProgress(handle, job);
    CCsHold hold(m_csLock);
    m_bJobInfoValid = false;
}

// One round: host info, wait reasons, status, message, command. Returns the pause in milliseconds.
// CheckWaitReason can hold the round up for as long as a reason is unanswered.
DWORD CProgressMeter::ProgressPass(IProgressInterface& nvma, NvmaHandle handle, DWORD job, TraceScope& trace)
{
    RefreshHostInfo(nvma, handle, job);
    int sent = 0;
    if (CheckWaitReason(nvma, handle, job) && ReceiveJobStatus(nvma, handle, job)) {
        DWORD jobId = 0;
        {
            CCsHold hold(m_csLock);
            jobId = m_JobInfo.dwJobId;
        }
        // Posted after ReceiveJobStatus has stored the new values, so the window finds them when
        // it asks.
        NotifyReceiveStatus(jobId);
        sent = SendJobCommand(nvma, handle, job);
    } else {
        trace.Print(L"error ReceiveJobStatus\n");
    }
    // Having no command counts as sent, so a normal round waits 1000 ms. A failed status or a
    // command that did not go through brings the next round after 10 ms.
    return sent ? 1000 : 10;
}

void CProgressMeter::ReceiveJobInfo(IProgressInterface& nvma, NvmaHandle handle, DWORD job)
{
    TraceScope trace(L"CProgressMeter::ReceiveJobInfo");
    std::array<std::uint8_t, kItemTextBytes> document{}, source{}, media{}, size{};
    std::array<std::uint8_t, kItemPaperIdsBytes> paper{};
    // The items are fetched before the lock is taken, so readers of the record do not wait for the
    // interface. An item that is missing leaves its field as it was.
    const bool hasDocument = GetItem(nvma, handle, job, kItemDocument, document);
    const bool hasPaper = GetItem(nvma, handle, job, kItemPaperIds, paper);
    const bool hasSource = GetItem(nvma, handle, job, kItemPaperSource, source);
    const bool hasMedia = GetItem(nvma, handle, job, kItemMediaType, media);
    const bool hasSize = GetItem(nvma, handle, job, kItemPaperSize, size);
    CCsHold hold(m_csLock);
    if (hasDocument) CopyItemText(document, m_JobInfo.szDocument);
    if (hasPaper) ReadPaperIds(paper, m_JobInfo.wPaperId);
    if (hasSource) CopyItemText(source, m_JobInfo.szPaperSource);
    if (hasMedia) CopyItemText(media, m_JobInfo.szMediaType);
    if (hasSize) CopyItemText(size, m_JobInfo.szPaperSize);
    trace.Print(L"szDocument = %s\n", Wide(m_JobInfo.szDocument));
    trace.Print(L"PaperSource = %s\n", Wide(m_JobInfo.szPaperSource));
    trace.Print(L"MediaType = %s\n", Wide(m_JobInfo.szMediaType));
    trace.Print(L"PaperSize = %s\n", Wide(m_JobInfo.szPaperSize));
}

bool CProgressMeter::ReceiveJobStatus(IProgressInterface& nvma, NvmaHandle handle, DWORD job)
{
    TraceScope trace(L"CProgressMeter::ReceiveJobStatus");
    bool needDocument = false;
    {
        CCsHold hold(m_csLock);
        // Some jobs may have had no document name when ReceiveJobInfo ran; it is asked for again
        // while the field is empty.
        needDocument = m_JobInfo.szDocument[0] == 0;
    }
    std::array<std::uint8_t, kItemTextBytes> document{};
    const bool hasDocument = needDocument && GetItem(nvma, handle, job, kItemDocument, document);
    std::array<std::uint8_t, kItemPaperIdsBytes> paper{};
    const bool hasPaper = GetItem(nvma, handle, job, kItemPaperIds, paper);
    std::array<std::uint8_t, 8> sheets{}, progress{};
    const bool hasSheets = GetItem(nvma, handle, job, NVM_JOBINFO_SHEETS, sheets);
    if (!hasSheets) trace.Print(L"error NVM_JOBINFO_SHEETS\n");
    const bool hasProgress = GetItem(nvma, handle, job, NVM_JOBINFO_PROGRESS, progress);
    if (!hasProgress) trace.Print(L"error NVM_JOBINFO_PROGRESS\n");
    DWORD remain = 0;
    const bool remainKnown = GetDwordItem(nvma, handle, job, kItemRemainTime, remain);
    DWORD status = 0;
    const bool hasStatus = GetDwordItem(nvma, handle, job, NVM_JOBINFO_JOBSTATUS, status);
    if (!hasStatus) trace.Print(L"error NVM_JOBINFO_JOBSTATUS\n");
    // Sheets, progress and status are required, and without one of them the old record stays
    // whole. Document, paper and remaining time are optional.
    if (!hasSheets || !hasProgress || !hasStatus) return false;

    CCsHold hold(m_csLock);
    if (hasDocument) CopyItemText(document, m_JobInfo.szDocument);
    if (hasPaper) ReadPaperIds(paper, m_JobInfo.wPaperId);
    m_JobInfo.dwSheets[0] = ItemDword(std::span<const std::uint8_t, 4>(sheets.data(), 4));
    m_JobInfo.dwSheets[1] = ItemDword(std::span<const std::uint8_t, 4>(sheets.data() + 4, 4));
    // The first four bytes are the amount done, the last four the total.
    m_JobInfo.dwProgressDone = ItemDword(std::span<const std::uint8_t, 4>(progress.data(), 4));
    m_JobInfo.dwProgressTotal = ItemDword(std::span<const std::uint8_t, 4>(progress.data() + 4, 4));
    m_JobInfo.dwRemainTimeKnown = remainKnown ? 1 : 0;
    m_JobInfo.dwRemainTime = remainKnown ? remain : 0;
    m_JobInfo.dwJobStatus = status;
    // Set in the same hold as the fields, so GetJobStatus cannot see a half-written record.
    m_bJobInfoValid = true;
    return true;
}

// Returns true when no wait reason is left, and false when the job ended or the thread is stopping
// while one was open. A reason item that cannot be read counts as none.
bool CProgressMeter::CheckWaitReason(IProgressInterface& nvma, NvmaHandle handle, DWORD job)
{
    TraceScope trace(L"CProgressMeter::CheckWaitReason");
    const DWORD bits = WaitBitsForWindow(nvma, handle, job, trace);
    if (bits && !FollowWaitBits(nvma, handle, job, bits, trace)) return false;
    trace.Print(L"Complete : CheckWaitReason\n");
    CCsHold hold(m_csLock);
    m_dwWaitReason = 0;
    return true;
}

// Takes out the bits that need no answer from the window and acknowledges them to the interface by
// writing them back to the wait item. What remains is returned; 0 means there is nothing to wait
// for.
DWORD CProgressMeter::WaitBitsForWindow(IProgressInterface& nvma, NvmaHandle handle, DWORD job, TraceScope& trace)
{
    DWORD bits = 0;
    if (!GetDwordItem(nvma, handle, job, kItemWaitReason, bits)) {
        trace.Print(L"WaitReason Not Found\n");
        return 0;
    }
    if (!bits) return 0;
    trace.Print(L"WaitReason Found[1st] : dwWaitFlag = 0x%08x\n", bits);
    if (bits & kWaitAlwaysAcknowledged) {
        SetDwordItem(nvma, handle, job, kItemWaitReason, kWaitAlwaysAcknowledged);
        bits &= ~kWaitAlwaysAcknowledged;
    }
    DWORD autoClear = 0;
    {
        CCsHold hold(m_csLock);
        autoClear = m_dwAutoClearFlag;
    }
    if (bits & autoClear) {
        trace.Print(L"AutoClear : dwAutoClearFlag = 0x%08x\n", autoClear);
        // Acknowledges just the overlap: with bits 0x0C and an auto-clear mask of 0x05, it writes
        // 0x04 and leaves 0x08 for the window.
        SetDwordItem(nvma, handle, job, kItemWaitReason, bits & autoClear);
        bits &= ~autoClear;
    }
    // An ink set that cannot be read would leave the window nothing to show, so its bit is
    // acknowledged here. When it is read, m_InkSet is filled before FollowWaitBits publishes the
    // bit.
    if ((bits & kWaitInkSet) && !ReadJobInkSet(nvma, handle, job, trace)) {
        SetDwordItem(nvma, handle, job, kItemWaitReason, kWaitInkSet);
        bits &= ~kWaitInkSet;
    }
    return bits;
}

bool CProgressMeter::ReadJobInkSet(IProgressInterface& nvma, NvmaHandle handle, DWORD job, TraceScope& trace)
{
    trace.Print(L"Get Inkset data\n");
    std::array<std::uint8_t, kItemInkSetBytes> inkSet{};
    const bool read = GetItem(nvma, handle, job, kItemInkSet, inkSet);
    trace.Print(L"Get Inkset data : Result = %d\n", read ? 1 : 0);
    if (read) {
        CCsHold hold(m_csLock);
        m_InkSet = ReadInkSet(inkSet);
    }
    return read;
}

// Publishes the bits, tells the window, then checks once a second until they have been cleared
// through ClearWaitReason. Returns false when the job is gone or the thread is stopping.
bool CProgressMeter::FollowWaitBits(IProgressInterface& nvma, NvmaHandle handle, DWORD job, DWORD bits,
                                    TraceScope& trace)
{
    trace.Print(L"WaitReason Found[2nd] : dwWaitFlag = 0x%08x\n", bits);
    DWORD jobId = 0;
    {
        CCsHold hold(m_csLock);
        // Stored before the message is posted, so that GetWaitReason already finds the bits when
        // the window handles it.
        m_dwWaitReason = bits;
        jobId = m_JobInfo.dwJobId;
    }
    // The wait goes on even when there is no window to post to; the bits can still be cleared by
    // another caller.
    if (PostToNoticeWindow(WM_PROGRESSIF_WAIT, 0, jobId))
        trace.Print(L"PostMessage(WM_PROGRESSIF_WAIT), dwWinJobId = 0x%08x\n", jobId);
    while (bits) {
        trace.Print(L"WaitReason Found[3rd] : dwWaitFlag = 0x%08x, m_dwJobId = 0x%08x\n", bits, jobId);
        if (!nvma.TestJob(handle, job)) {
            trace.Print(L"*** Error *** : NVMA_TestJob\n");
            CCsHold hold(m_csLock);
            m_dwWaitReason = 0;
            return false;
        }
        Pause(1000);
        bool commandWaits = false;
        {
            CCsHold hold(m_csLock);
            commandWaits = m_dwCommand != kNoJobCommand;
        }
        // Commands are served during the wait too, so a job can be cancelled while a reason is
        // open. The bits are then compared on a later pass.
        if (commandWaits)
            SendJobCommand(nvma, handle, job);
        else
            bits = AcknowledgeAnsweredBits(nvma, handle, job, bits, trace);
        if (Stopping()) return false;
    }
    return true;
}

// Compares the bits of the last pass with those still open in m_dwWaitReason and writes the
// acknowledgement. If 0x02 was cleared out of 0x06, it returns 0x04, which the next pass starts
// from.
DWORD CProgressMeter::AcknowledgeAnsweredBits(IProgressInterface& nvma, NvmaHandle handle, DWORD job, DWORD bits,
                                              TraceScope& trace)
{
    DWORD remains = 0;
    {
        CCsHold hold(m_csLock);
        remains = m_dwWaitReason;
    }
    if (const DWORD acknowledge = WaitBitsToAcknowledge(bits, remains))
        SetDwordItem(nvma, handle, job, kItemWaitReason, acknowledge);
    trace.Print(L"Remainder WaitReason : dwRemainsReason = 0x%08x\n", remains);
    return remains;
}

// Takes the waiting command and carries it out if it is for the current job. Returns 1 when it was
// sent or there was nothing to do, 0 when the interface did not take it.
int CProgressMeter::SendJobCommand(IProgressInterface& nvma, NvmaHandle handle, DWORD job)
{
    TraceScope trace(L"CProgressMeter::SendJobCommand");
    DWORD target = 0, command = kNoJobCommand, reason = 0, jobId = 0;
    {
        CCsHold hold(m_csLock);
        target = m_dwCommandJobId;
        command = m_dwCommand;
        reason = m_dwDelReason;
        jobId = m_JobInfo.dwJobId;
        // Emptied in the same hold as the read, so a command that arrives while this one is being
        // sent stays in the slot for the next call.
        m_dwCommandJobId = 0;
        m_dwCommand = kNoJobCommand;
        m_dwDelReason = 0;
    }
    // A command for a job other than the current one has already left the slot and is dropped
    // here.
    if (command == kNoJobCommand || target != jobId) return 1;
    if (command == NVM_COMMAND_PAUSE || command == NVM_COMMAND_RESUME) {
        trace.Print(command == NVM_COMMAND_PAUSE ? L"NVM_COMMAND_PAUSE\n" : L"NVM_COMMAND_RESUME\n");
        DWORD status = 0;
        // Pause and resume depend on the job's present state, so the status is read afresh and not
        // taken from m_JobInfo.
        if (!GetDwordItem(nvma, handle, job, NVM_JOBINFO_JOBSTATUS, status)) return 0;
        switch (DecidePauseResume(command, status)) {
        case JobCommandStep::Send: return SetDwordItem(nvma, handle, job, NVM_JOBINFO_COMMAND, command) ? 1 : 0;
        case JobCommandStep::DoneNothing: return 1;
        case JobCommandStep::NotSent: return 0;
        }
        return 0;
    }
    if (command == NVM_COMMAND_DELETE) {
        trace.Print(L"NVM_COMMAND_DELETE\n");
        // The reason goes ahead of the delete command. If it cannot be set, the delete is still
        // sent, and the result depends on the delete alone.
        const bool reasonSet = SetDwordItem(nvma, handle, job, NVM_JOBINFO_DELREASON, reason);
        trace.Print(L"NVM_JOBINFO_DELREASON : %s\n", TrueFalse(reasonSet));
        const bool deleted = SetDwordItem(nvma, handle, job, NVM_JOBINFO_COMMAND, NVM_COMMAND_DELETE);
        trace.Print(L"NVM_JOBINFO_COMMAND : %s\n", TrueFalse(deleted));
        return deleted ? 1 : 0;
    }
    return 1;
}

void CProgressMeter::RefreshHostInfo(IProgressInterface& nvma, NvmaHandle handle, DWORD job)
{
    std::array<std::uint8_t, kItemHostInfoBytes> info{};
    // Without the item the host info read earlier stays in the record.
    if (!GetItem(nvma, handle, job, kItemHostInfo, info)) return;
    CCsHold hold(m_csLock);
    ReadHostInfo(info, m_JobInfo.hostInfo);
}

void CProgressMeter::NotifyReceiveStatus(DWORD jobId) { PostToNoticeWindow(WM_PROGRESSIF_STATUS, 0, jobId); }

bool CProgressMeter::PostToNoticeWindow(UINT message, WPARAM wParam, DWORD jobId)
{
    HWND window = nullptr;
    {
        CCsHold hold(m_csLock);
        // The handle is copied under the lock and used after it is released. PostMessageW does not
        // wait for the window's thread, so a busy window cannot hold up the worker.
        window = m_hNoticeWnd;
    }
    // The window may have been destroyed since it was set, hence the IsWindow test; without a
    // window the result is false.
    return window && ::IsWindow(window) && ::PostMessageW(window, message, wParam, static_cast<LPARAM>(jobId));
}

bool CProgressMeter::GetDwordItem(IProgressInterface& nvma, NvmaHandle handle, DWORD job, DWORD item, DWORD& value)
{
    std::array<std::uint8_t, 4> bytes{};
    if (!GetItem(nvma, handle, job, item, bytes)) return false;
    // `value` is written only on success, so a caller's starting value survives a failed read.
    value = ItemDword(bytes);
    return true;
}

bool CProgressMeter::SetDwordItem(IProgressInterface& nvma, NvmaHandle handle, DWORD job, DWORD item, DWORD value)
{
    return nvma.SetJobInfo(handle, job, item, &value, sizeof value);
}

} // namespace vig
