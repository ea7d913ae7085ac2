// The status window's status evaluation: every worker-thread result becomes a status record, the
// record and the job situation choose the layout (or the end of the window), and the record's sound
// plays.
#include "window/CDetail.h"

#include "base/WindowMessages.h"
#include "comm/portable/BdApiResults.h"
#include "comm/portable/StatusPolling.h"
#include "portable/ids/StringIds.h"
#include "progress/portable/WaitReasons.h"
#include "registry/ComStatus.h"
#include "registry/NotifyDecision.h"
#include "registry/PrinterStatusStore.h"
#include "registry/RegistryKey.h"
#include "status/portable/StatusNumbers.h"
#include "trace/TraceScope.h"
#include "window/portable/DialogCondition.h"
#include "window/portable/FailureStatus.h"

#include <atomic>

namespace vig {

namespace {

constexpr int kIdsLibraryNotices[] = {kIdsRestartNeeded, kIdsBdApiInUse, kIdsBdApiFailed};

// Networks channel 0x4 of a print server that answers wrapped commands takes the reset command.
constexpr DWORD kNetworkChannel = 0x4;

// The status number of the record last passed to CheckDialogCondition, for every window of the
// library (a hidden window keeps hiding the same waiting error). Each window's thread reads and
// writes it.
std::atomic<int> g_previousStatusNumber{0};

} // namespace

void CDetail::UpdateStatus(int reason, int result)
{
    TraceScope trace(L"CDetail::UpdateStatus");
    trace.Print(L"CallReason = %d, iStatusResult = %d\n", reason, result);
    if (m_iEndFlag == 1) {
        trace.Print(L"process thread end:return 0\n");
        return;
    }
    StatusProc(reason, result);
    const int type = CheckDialogCondition(m_pPrinterStatus.get(), m_Jobs.Shown());
    if (type != 0) {
        ShowStatus();
        SetSoundStatus(m_pPrinterStatus.get());
        return;
    }
    trace.Print(L"CDetail::UpdateStatus : close dialog\n");
    // A watchdog emergency only refreshes the window; it never ends it.
    if (reason != kReasonWatchdog) Close(IDCANCEL, 2);
}

void CDetail::StatusProc(int reason, int result)
{
    TraceScope trace(L"CDetail::StatusProc");
    if (reason == kReasonWatchdog) {
        const int stored = ResultOfComStatus(ReadComStatus(m_szPrinterName, m_szPortName));
        // Without the printing side's status map, nothing but the status thread tells the state.
        if (!m_pBdStatus || !m_pBdStatus->PrintingNow() || stored == kPassNothingNew) {
            trace.Print(L"CDetail::StatusProc : status is searching\n");
            ReplaceStatus(ForcedStatus(kStatusSearching));
            return;
        }
        if (stored == kPassNoModel) ShowLibraryNotices();
        if (stored == kPassGoesOn) {
            GetStatus(kFetchReady);
            return;
        }
        result = stored;
    } else if (reason == kReasonStatusResult) {
        GetStatus(result);
        return;
    } else if (result == kPassNoModel || result == kNoStatusChannel) {
        ShowLibraryNotices();
    }
    SetErrorStatus(result);
}

int CDetail::GetStatus(int result)
{
    TraceScope trace(L"CDetail::GetStatus");
    // Only a ready reply means a new status; any other result is the error itself.
    int error = result;
    std::vector<BYTE> reply;
    DWORD channel = 0;
    if (error == kFetchReady) {
        trace.Print(L"from Registry\n");
        RegistryKey key(HKEY_CURRENT_USER, m_szUserKey);
        if (m_szUserKey.empty() || !key.Open()) {
            error = kFetchFailed;
        } else {
            reply = key.ReadStatus();
            channel = key.ReadNumber(L"Channel", 0);
            if (reply.empty()) error = kFetchFailed;
        }
    }
    m_WatchDog.IncrementCounter();
    if (error != kFetchReady) {
        trace.Print(L"error : %d\n", error);
        // Nothing new, and a failure reported apart, leave the shown status as it is.
        if (error != kFetchNoStatus && error != kFetchBusyOrNoMemory) SetErrorStatus(error);
        return error;
    }
    if (m_iEnableGetStatusErr == -1)
        m_iEnableGetStatusErr = static_cast<int>(
            ::GetPrivateProfileIntW(m_szModelID.c_str(), L"EnableGetStatusErr", 0, m_szDatFileName.c_str()));
    if (channel == 0) channel = StatusChannel();
    CPrinterStatus* status =
        m_pStatusInfo->CreateStatusObject(channel, reply.data(), static_cast<unsigned long>(reply.size()), 0,
                                          NetworkFlag(), ResetChannelTakesReset() ? 1 : 0);
    ReplaceStatus(status ? status : ForcedStatus(kStatusCommunicationQuiet));
    m_CommErrGrace.End(m_hWnd);
    if (m_pPrinterStatus && m_pPrinterStatus->Buff().dwCancel) {
        trace.Print(L"Request DataCancel\n");
        CancelPrintingData(m_iDialogType);
    }
    PopupInkOrder();
    const int number = m_pPrinterStatus ? m_pPrinterStatus->GetRealStatusNo() : 0;
    UpdateInkInformation(ShowsNoInk(number) ? nullptr : m_pPrinterStatus.get());
    return kFetchReady;
}

bool CDetail::SetDefStatus()
{
    TraceScope trace(L"CDetail::SetDefStatus");
    int statusNumber = kStatusCommunicationQuiet;
    RegistryKey key(HKEY_CURRENT_USER, m_szUserKey);
    if (m_szUserKey.empty() || !key.Open()) {
        trace.Print(L"RegStatus.IsOpen() == 0\n");
    } else {
        if (m_pBdStatus) m_pBdStatus->SetPrinting(true);
        const DWORD comStatus = key.ReadNumber(L"ComStatus", kComTaken);
        trace.Print(L"ComStatus : %d\n", comStatus);
        const int stored = ResultOfComStatus(comStatus);
        if (stored == kPassGoesOn) return GetStatus(kFetchReady) == kFetchReady;
        // The model's reporting of communication errors is read with the first status only.
        statusNumber = StatusOfFailure(stored, false, [this] { return PrinterOffline(); });
    }
    trace.Print(L"error : %d\n", -1);
    CPrinterStatus* status = ForcedStatus(statusNumber);
    if (!status) {
        trace.Print(L"error : m_pPrinterStatus == NULL\n");
        return false;
    }
    ReplaceStatus(status);
    return true;
}

void CDetail::SetErrorStatus(int result)
{
    const int failure = StatusOfFailure(result, m_iEnableGetStatusErr > 0, [this] { return PrinterOffline(); });
    ReplaceStatus(ForcedStatus(m_CommErrGrace.StatusOf(failure)));
}

bool CDetail::PrinterOffline() const { return CStatusInfo::CheckPrinterOffline(m_szPrinterName.c_str()) != 0; }

void CDetail::ShowLibraryNotices()
{
    if (m_bShowedLibraryNotice) return;
    m_bShowedLibraryNotice = true;
    static constexpr const wchar_t* kValues[] = {L"RST_FREPLACE", L"ERR_BDAPIINUSE", L"ERR_OTHERS"};
    RegistryKey key(HKEY_LOCAL_MACHINE, L"Software\\NORVA\\VIG3\\VIGCommon", KEY_READ);
    if (!key.Open()) return;
    for (std::size_t i = 0; i < std::size(kValues); ++i)
        if (key.ReadNumber(kValues[i], 0) == 1) Message(m_hWnd, kIdsLibraryNotices[i], MB_OK);
}

void CDetail::ReplaceStatus(CPrinterStatus* status)
{
    if (status) m_pPrinterStatus.reset(status);
}

CPrinterStatus* CDetail::ForcedStatus(int statusNumber)
{
    if (!m_pStatusInfo) m_pStatusInfo = std::make_unique<CStatusInfo>(m_szDatFileName.c_str());
    // "Being searched" exists only among the statuses of no reply format: on a status channel's
    // format it would read as an unknown printer error.
    const DWORD channel = statusNumber == kStatusSearching ? 0 : StatusChannel();
    return m_pStatusInfo->CreateStatusObject(channel, nullptr, 0, statusNumber, NetworkFlag(), 0);
}

DWORD CDetail::StatusChannel() const
{
    if (m_pBdStatus && m_pBdStatus->IsChannelOpen()) return m_pBdStatus->Selected().dwChannel;
    return CBdApiChannel::EnumStatusChannel(0);
}

int CDetail::NetworkFlag() const
{
    if (m_pBdStatus && m_pBdStatus->IsChannelOpen()) return m_pBdStatus->Selected().wMode & kModeNetwork;
    return 0;
}

void CDetail::ShowStatus()
{
    if (!m_hWnd) return;
    m_DialogView.SetViewStatus(m_pPrinterStatus.get(), m_Jobs.Shown());
}

bool CDetail::ResetChannelTakesReset() const
{
    return m_pReset && m_pReset->OpenChannelNumber() == kNetworkChannel && m_pReset->PrintServerType() == 1;
}

bool CDetail::IsErrorStatus(const CPrinterStatus& status) const
{
    DWORD popup = 0, sound = 0;
    DecideNotification(m_szPrinterName, m_szPortName, status.GetNotifyNo(), popup, sound);
    return popup != 0;
}

int CDetail::CheckDialogCondition(const CPrinterStatus* status, const CProgressInfo* job)
{
    TraceScope trace(L"CDetail::CheckDialogCondition");
    const bool error = status && IsErrorStatus(*status);
    trace.Print(error ? L"Status is error\n" : L"Status is normal\n");
    JobSituation situation = JobSituation::Waiting;
    if (job && job->IsValid()) {
        situation = JobSituation::Printing;
        trace.Print(L"Job is printing\n");
    } else if (m_ProgressMeter.GetJobCount() == 0) {
        situation = JobSituation::Ready;
        trace.Print(L"Job is ready\n");
    } else {
        trace.Print(L"Job is waiting\n");
    }
    const int statusNumber = status ? status->GetRealStatusNo() : 0;
    ConditionFacts facts;
    facts.currentType = m_iDialogType;
    facts.condition = ConditionCode(error, situation);
    facts.autoHide = m_bAutoHide;
    facts.sameStatus = statusNumber == g_previousStatusNumber.load();
    facts.helpWindow = m_hHelpWnd != nullptr && ::IsWindow(m_hHelpWnd);
    const ConditionChoice choice = ChooseDialogType(facts);
    if (choice.row >= 0)
        trace.Print(L"ConditionTable[%d][1] : 0x%08x\n", static_cast<int>(choice.row),
                    ConditionTable()[static_cast<std::size_t>(choice.row)].condition);
    HandOverWaitReason(trace, error && HoldsWaitingJob(statusNumber));
    g_previousStatusNumber.store(statusNumber);

    if (choice.newType == kCloseDialog) {
        trace.Print(L"InkMonitor Disable Clear 3\n");
        m_pInk->ClearInkMonitorDisable();
        trace.Print(L"CDetail::CheckDialogCondition : exit : dialog end (return 0)\n");
        return 0;
    }
    if (choice.newType != m_iDialogType) {
        if (m_hWaitDlg && !m_DialogView.IsVisible() && choice.newType == VIG_DLGTYPE_POPUP &&
            StaysBesideWaitDialog(statusNumber))
            m_DialogView.SetVisible(true);
        m_iDialogType = choice.newType;
        m_DialogView.ChangeDialogType(m_iDialogType);
        m_CommErrGrace.OnTypeChanged(m_hWnd, m_iDialogType);
    }
    trace.Print(L"CDetail::CheckDialogCondition : exit : return %d\n", m_iDialogType);
    return m_iDialogType;
}

void CDetail::HandOverWaitReason(TraceScope& trace, bool waitError)
{
    if (m_hWaitDlg) {
        if (!waitError) return;
        trace.Print(L"Send error message to WaitDialog.\n");
        ::SendMessageW(m_hWaitDlg, WM_USERWAITDLGERROR, 0, 0);
        return;
    }
    DWORD reason = 0;
    if (!m_ProgressMeter.GetWaitReason(&reason) || reason != kWaitDoubleSided || waitError) return;
    const DWORD jobId = m_ProgressMeter.GetJobId(0);
    if (jobId == 0) return;
    trace.Print(L"Post WM_PROGRESSIF_WAIT message. JobID :0x%08x\n", jobId);
    ::PostMessageW(m_hWnd, WM_PROGRESSIF_WAIT, 0, static_cast<LPARAM>(jobId));
    m_dwWaitJobId = 0;
}

void CDetail::SetSoundStatus(const CPrinterStatus* status)
{
    if (!status || !m_pSoundPlayer || !m_pBdStatus || !m_pBdStatus->IsPrinting()) {
        m_iLastSound = -1;
        return;
    }
    const int sound = status->GetSoundId();
    if (sound == m_iLastSound) return;
    DWORD popup = 0, enabled = 0;
    DecideNotification(m_szPrinterName, m_szPortName, status->GetNotifyNo(), popup, enabled);
    if (enabled) {
        TraceScope trace(L"CDetail::SetSoundStatus");
        trace.Print(L"PlaySound : No.%d\n", sound);
        m_pSoundPlayer->Play(sound);
    }
    m_iLastSound = sound;
}

} // namespace vig
