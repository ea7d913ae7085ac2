/*
 * Runs a dialog for a waiting print job while it holds the progress meter's notices and, if the
 * traits ask for it, a status channel. DoModal checks and stores the job, opens the channel and
 * blocks in Run. WM_INITDIALOG then takes the notices and starts a status pass, and WindowProc
 * turns later notices into virtual handlers. These finish through EndDialog, which hands
 * everything back once; DoModal does so itself for a run that ended without it.
 */
#include "alert/CPrintWaitDlg.h"

#include "base/WindowMessages.h"
#include "progress/CProgressMeter.h"
#include "status/CPrinterStatus.h"
#include "trace/TraceScope.h"

#include <cstdint>
#include <vector>

namespace vig {

namespace {

constexpr int kRunFailed = -1;

} // namespace

// The owner serves twice: as the dialog's owner window and as the status window that gets the
// forwarded notices.
CPrintWaitDlg::CPrintWaitDlg(UINT templateId, HWND owner, HINSTANCE resources, const Traits& traits) noexcept
    : CModelessDialog(templateId, owner, resources), m_Traits(traits), m_hWndStatus(owner)
{
}

// In a destructor the virtual call reaches this class's ReleaseChannel, not an override in a
// derived class.
CPrintWaitDlg::~CPrintWaitDlg() { ReleaseChannel(); }

std::wstring CPrintWaitDlg::TraceName(const wchar_t* method) const
{
    return std::wstring(m_Traits.className) + L"::" + method;
}

void CPrintWaitDlg::ReleaseChannel()
{
    // The channel's destructor ends its thread and waits for it.
    m_pStatChannel.reset();
}

int CPrintWaitDlg::DoModal(DWORD waitReason, CProgressMeter* meter, int connectionType,
                           const std::wstring& printerName, DWORD jobId, bool byPort)
{
    TraceScope trace(TraceName(L"DoModal").c_str());
    if (m_Traits.logsWaitType) trace.Print(L"dwWaitType = %x\n", waitReason);
    // The address as a number, as the trace has always shown it (only its low 32 bits).
    const auto meterAddress = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(meter));
    trace.Print(m_Traits.meterWithPrefix ? L"pProgressIF = %#x\n" : L"pProgressIF = %x\n", meterAddress);
    trace.Print(L"uBDNTType = %x\n", connectionType);
    trace.Print(L"lpPrinter = %s\n", printerName.c_str());
    trace.Print(L"dwJobId = 0x%08X\n", jobId);
    // The printer name matters only to a dialog that watches the status, as the channel is opened
    // with it.
    if (!meter || jobId == 0 || (m_Traits.watchesStatus && printerName.empty())) {
        trace.Print(L"parameter error: return IDOK\n");
        return kWaitDialogSolved;
    }
    // Stored before Run, because OnInitDialog and the handlers read these from inside it.
    m_dwWaitReason = waitReason;
    m_pProgressIFTask = meter;
    m_uBDNTType = connectionType;
    m_szPrinterName = printerName;
    m_bByPort = byPort;
    m_dwJobId = jobId;
    if (m_Traits.watchesStatus) {
        m_pStatChannel = std::make_unique<CBdStatChannel>(byPort ? kAddressByPort : kAddressByPrinter,
                                                          m_szPrinterName.c_str());
        if (!m_pStatChannel->IsEnable()) {
            trace.Print(L"status channel not available: return IDOK\n");
            ReleaseChannel();
            return kWaitDialogSolved;
        }
    }

    int result = Run();
    // A dialog that failed on its way (no template, a fault in a handler) still gives the notices back.
    if (m_bNoticesTaken) {
        m_pProgressIFTask->ExchangeNoticeWindow(m_hPrevNoticeWnd);
        m_bNoticesTaken = false;
    }
    ReleaseChannel();
    if (result == kRunFailed) {
        // Nothing to ask the user with: the job is not held for a dialog that cannot appear.
        trace.Print(L"dialog not created: return IDOK\n");
        result = kWaitDialogSolved;
    }
    trace.Print(L"result = %d\n", result);
    return result;
}

void CPrintWaitDlg::EndDialog(int result)
{
    // Several events can ask for the end, such as a click and a notice already queued; the first
    // result stands. The flag is set before the work below, so a nested call returns at once, and
    // nothing resets it, so each run needs a new object.
    if (m_bEnded) return;
    m_bEnded = true;
    m_bWatching = false;
    if (m_bNoticesTaken) {
        m_pProgressIFTask->ExchangeNoticeWindow(m_hPrevNoticeWnd);
        m_bNoticesTaken = false;
    }
    // The channel goes before End, so that no status thread is left to report to a window that is
    // closing.
    if (m_pStatChannel) m_pStatChannel->EndStatusThread(1);
    ReleaseChannel();
    End(result, result);
}

BOOL CPrintWaitDlg::OnInitDialog()
{
    TraceScope trace(L"CPrintWaitDlg::OnInitDialog");
    // Taken before the reason is asked, so that a job moving on after the question is reported to
    // this window and not to the former one.
    m_hPrevNoticeWnd = m_pProgressIFTask->ExchangeNoticeWindow(m_hWnd);
    m_bNoticesTaken = true;
    DWORD reason = 0;
    if (!m_pProgressIFTask->GetWaitReason(&reason)) {
        trace.Print(L"no wait reason: end\n");
        EndDialog(kWaitDialogSolved);
        return FALSE;
    }
    if (m_Traits.watchesStatus && !StartStatusPass()) {
        trace.Print(L"status thread not started: end\n");
        EndDialog(kWaitDialogSolved);
        return FALSE;
    }
    return TRUE;
}

void CPrintWaitDlg::OnProgressIFStatus(WPARAM, LPARAM) { EndDialog(kWaitDialogStopped); }

void CPrintWaitDlg::OnProgressIFWait(WPARAM wParam, LPARAM lParam)
{
    // The notice came here in place of the status window, so it is passed on with its parameters
    // unchanged.
    if (m_hWndStatus) ::PostMessageW(m_hWndStatus, WM_PROGRESSIF_WAIT, wParam, lParam);
    EndDialog(kWaitDialogSolved);
}

void CPrintWaitDlg::OnResultBDStChannel(WPARAM, LPARAM) { EndDialog(kWaitDialogSolved); }

void CPrintWaitDlg::OnResultBDStatus(WPARAM, LPARAM) {}

LRESULT CPrintWaitDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // FALSE from WM_INITDIALOG keeps Windows from setting the default focus, which suits both a
    // dialog that ended and one that set its own.
    case WM_INITDIALOG: return OnInitDialog();
    case WM_PROGRESSIF_STATUS: OnProgressIFStatus(wParam, lParam); return TRUE;
    case WM_PROGRESSIF_WAIT: OnProgressIFWait(wParam, lParam); return TRUE;
    case WM_RESULT_BDSTCHANNEL: OnResultBDStChannel(wParam, lParam); return TRUE;
    case WM_RESULT_BDSTATUS: OnResultBDStatus(wParam, lParam); return TRUE;
    default:
        return CModelessDialog::WindowProc(message, wParam, lParam);
    }
}

bool CPrintWaitDlg::StartStatusPass()
{
    if (!m_pStatChannel) return false;
    m_pStatChannel->EndStatusThread(1);
    // Only 1 counts as started; on any other answer OnInitDialog ends the dialog.
    return m_pStatChannel->StartStatusThread(m_hWnd, nullptr, 0) == 1;
}

std::unique_ptr<CPrinterStatus> CPrintWaitDlg::StatusFromLastReply()
{
    if (!m_pStatChannel) return nullptr;
    // Bound by reference, so the channel must stay alive until the record is made.
    const std::vector<BYTE>& reply = m_pStatChannel->LastReply();
    const ChannelEntry& channel = m_pStatChannel->Selected();
    // The caller owns the record. Of the mode word only the network bit is passed on.
    return std::unique_ptr<CPrinterStatus>(
        m_StatusInfo.CreateStatusObject(channel.dwChannel, reply.data(), static_cast<unsigned long>(reply.size()), 0,
                                        channel.wMode & kModeNetwork, 0));
}

void CPrintWaitDlg::ComeToFront(int focusId)
{
    ::ShowWindow(m_hWnd, SW_SHOW);
    if (!::SetForegroundWindow(m_hWnd)) {
        // Another program has the foreground: on top for a moment, so that the user sees it.
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    if (focusId != 0) ::SetFocus(::GetDlgItem(m_hWnd, focusId));
    // CDoubleSidesDlg::OnMove ignores moves until this is set.
    m_bShown = true;
}

void CPrintWaitDlg::GreyButtons(std::initializer_list<int> ids) const
{
    for (const int id : ids) DialogWindow().Item(id).Enable(false);
}

void CPrintWaitDlg::CancelJob(DWORD reason) const
{
    // Ends nothing here: the caller closes the dialog, or leaves that to a later notice.
    if (m_pProgressIFTask) m_pProgressIFTask->CancelJob(m_dwJobId, reason);
}

bool CPrintWaitDlg::OnResumeOrStop(int id, UINT code, int resumeId, int stopId, DWORD cancelReason)
{
    if (code != BN_CLICKED) return false;
    if (id != resumeId && id != stopId) return false;
    // Both are greyed before either way is taken, so that no second click follows while the job is
    // being cancelled.
    GreyButtons({resumeId, stopId});
    if (id == resumeId) {
        EndDialog(kWaitDialogSolved);
        return true;
    }
    // If cancelling already brings a status notice here, that ends the dialog with 2 as well, and
    // the EndDialog below does nothing.
    CancelJob(cancelReason);
    EndDialog(kWaitDialogStopped);
    return true;
}

} // namespace vig
