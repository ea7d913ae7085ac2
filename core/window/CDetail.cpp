#include "window/CDetail.h"

#include "base/CBaseInfo.h"
#include "base/WindowMessages.h"
#include "datfile/CDatReader.h"
#include "instance/CInstanceMap.h"
#include "portable/RecordBlock.h"
#include "portable/ids/ControlIds.h"
#include "portable/ids/IconIds.h"
#include "portable/ids/StringIds.h"
#include "portable/ids/TemplateIds.h"
#include "portable/ids/TimerIds.h"
#include "progress/portable/WaitReasons.h"
#include "registry/InkOrderKey.h"
#include "registry/NotifyDecision.h"
#include "registry/PrinterKeyLookup.h"
#include "registry/PrinterStatusStore.h"
#include "registry/RegistryKey.h"
#include "resource/ResString.h"
#include "resource/ResourceModule.h"
#include "status/portable/StatusNumbers.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"
#include "window/MeterClasses.h"
#include "window/StatusWindowSettings.h"
#include "window/portable/DialogCondition.h"
#include "window/portable/PopupPosition.h"
#include "window/portable/RequestBlock.h"

#include <algorithm>
#include <cwchar>

namespace vig {

namespace {

// The communication library's notices, by the registry value that asks for each.
constexpr int kIdsLibraryNotices[] = {kIdsRestartNeeded, kIdsBdApiInUse, kIdsBdApiFailed};

// The status controls painted on the white brush.
constexpr int kWhiteStatics[] = {kIdcStatusMessage, kIdcTroubleIcon,     kIdcDocumentName, kIdcSheets,
                                 kIdcRemainingTime, kIdcPaper,           kIdcDocumentLine, kIdcInkNote,
                                 kIdcTipText,       kIdcTipIcon,         kIdcInkLabels[0], kIdcInkLabels[1],
                                 kIdcInkLabels[2],  kIdcInkLabels[3],    kIdcInkLabels[4], kIdcInkLabels[5],
                                 kIdcStatusTitle,   kIdcRemainingPrints, kIdcCartridgeLine};

constexpr DWORD kCommandChannelOptions[] = {0x10000005, 0};
constexpr DWORD kResetChannelOptions[] = {4, 0x10000005, 0};

constexpr int kWatchDogPeriod = 45;

// Networks channel 0x4 of a print server that answers wrapped commands takes the reset command.
constexpr DWORD kNetworkChannel = 0x4;

// The status number of the record last passed to CheckDialogCondition, for every window of the
// library (a hidden window keeps hiding the same waiting error).
int g_previousStatusNumber = 0;

int Message(HWND owner, UINT textId, UINT type)
{
    return ::MessageBoxW(owner, ResText(textId).c_str(), ResText(kIdsCaption).c_str(), type);
}

std::wstring DocumentName(const JobRecord& record) { return ToWide(JobText(record.szDocument)); }

int DecimalOf(const std::wstring& text) { return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10)); }

} // namespace

CDetail::CDetail(HINSTANCE resourceInstance)
    : CModelessDialog(kIddStatusWindow, nullptr, resourceInstance), m_hResource(resourceInstance)
{
}

CDetail::~CDetail()
{
    // A window that ended without its EndProc (a failed creation) still stops its threads here.
    if (!m_bEnded) EndProc();
}

int CDetail::DoModal(const std::wstring& printerName, const std::wstring& portName, const std::wstring& modelId,
                     const std::wstring& datFileName, int viewType, const BYTE* requestBlock, DWORD blockSize,
                     HINSTANCE resourceInstance)
{
    TraceScope trace(L"CDetail::DoModal");
    m_iDialogType = viewType;
    m_hResource = resourceInstance;
    m_hInstance = resourceInstance;
    if (viewType == VIG_DLGTYPE_PROGRESS && requestBlock && blockSize >= 4)
        m_RequestBlock.assign(requestBlock, requestBlock + blockSize);
    trace.Print(L"m_iDialogType = %d\n", m_iDialogType);
    m_szPrinterName = printerName;
    m_szPortName = portName;
    m_szModelID = modelId;
    m_szDatFileName = datFileName;
    m_bUsePort = printerName.empty();

    const PrinterIdentity identity = CBaseInfo::Instance().Snapshot();
    m_szUserKey = identity.szCurrentUserKey;
    if (m_szUserKey.empty()) FindPrinterKey(printerName, portName, m_szUserKey);
    if (identity.szVigDriverKey.empty()) {
        Message(nullptr, kIdsNoDriverKey, MB_OK | MB_ICONWARNING);
        return 2;
    }
    if (m_ProgressMeter.Initialize(printerName, portName) == -1) return 2;
    // The template places the ink meters by class name.
    const bool meters = RegisterMeterClasses(m_hResource);
    const int result = Run();
    if (meters) UnregisterMeterClasses(m_hResource);
    trace.Print(L"Exit CDetail::DoModal\n");
    return result;
}

void CDetail::OnOK() { Close(IDOK, 1); }

BOOL CDetail::OnInitDialog()
{
    TraceScope trace(L"WM_INITDIALOG");
    if (!ClaimInstanceSlot()) return TRUE;
    if (!CreateChannels()) {
        Close(IDCANCEL, 2);
        return TRUE;
    }
    m_iEndFlag = 0;
    m_bTroubleBusy = false;
    m_WatchDog.Shutdown();
    m_WatchDog.SetPeriodSecond(kWatchDogPeriod);
    SetEmergencyWindow(m_hWnd);
    m_WatchDog.Wakeup(OpenName(), &EmergencyProc);

    m_pSoundPlayer = std::make_unique<CSoundPlayer>(m_szDatFileName, CBaseInfo::Instance().Snapshot().szInstallPath,
                                                    m_hResource);
    if (!m_pSoundPlayer->IsUsable()) m_pSoundPlayer.reset();

    SetUpSystemMenu();
    const HMODULE iconModule = CurrentBitmapModule() ? CurrentBitmapModule() : m_hResource;
    if (const HICON icon = ::LoadIconW(iconModule, MAKEINTRESOURCEW(kIdiPrinter))) {
        ::SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        ::SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    }
    SetUpCaption();

    m_pStatusInfo = std::make_unique<CStatusInfo>(m_szDatFileName.c_str());
    m_ProgressMeter.SetSetting(CProgressMeter::kNoticeWindow, reinterpret_cast<std::uintptr_t>(m_hWnd));
    m_ProgressMeter.SetSetting(CProgressMeter::kAutoClearFlag, kStatusWindowAutoClear);
    if (!InitializeViews()) {
        Close(IDCANCEL, 2);
        return TRUE;
    }

    ApplyFirstType();
    m_Support = FindSupportTarget(CBaseInfo::Instance().Snapshot().szDriverName);
    m_DialogView.SetSupportFlags(m_pStatusInfo->HasHtmClass() != 0, m_Support.kind != kSupportNone);
    m_DialogView.SetInkOrderOffered(InkOrderOffered(CBaseInfo::Instance().Snapshot().szDriverName));

    // The layout is set up hidden and comes up once the window has its place.
    ::ShowWindow(m_hWnd, SW_HIDE);
    m_DialogView.SetVisible(false);
    ShowStatus();
    SetSoundStatus(m_pPrinterStatus.get());
    m_DialogView.ChangeDialogType(m_iDialogType);
    PlaceWindow();
    m_DialogView.SetVisible(true);
    if (m_iDialogType != VIG_DLGTYPE_HIDEPROGRESS) ::ShowWindow(m_hWnd, SW_SHOW);
    m_DialogView.ShowForType();

    ReadMonitoringIntervals();
    if (m_iDialogType == VIG_DLGTYPE_DETAIL && m_iCommErrDisableTime != 0) {
        m_bCommErrOver = false;
        m_hCommErrTimer = ::SetTimer(m_hWnd, kTimerCommErr, static_cast<UINT>(m_iCommErrDisableTime), nullptr);
    } else {
        m_bCommErrOver = true;
    }
    m_pInk->ClearInkMonitorDisable();
    if (!StartChannels()) {
        Close(IDCANCEL, 2);
        return TRUE;
    }
    m_hHighlightBrush.Reset(::CreateSolidBrush(RGB(255, 204, 0)));
    trace.Print(L"Exit CDetail::OnInitDialog\n");
    return TRUE;
}

bool CDetail::ClaimInstanceSlot()
{
    TraceScope trace(L"CDetail::ClaimInstanceSlot");
    m_pInstanceMap = std::make_unique<CInstanceMap>();
    HWND other = nullptr;
    const int result = m_pInstanceMap->Open(InstanceMapName(m_szPrinterName, CBaseInfo::Instance().Snapshot().szDriverName))
                           ? MultiExecuteCheck(*m_pInstanceMap, OpenName(), kStatusWindowKind, m_hWnd, &other)
                           : 2;
    if (result == 0) return true;
    trace.Print(L"Dialog has already opened.\n");
    if (result == 2) {
        Message(m_hWnd, kIdsAlreadyOpen, MB_OK | MB_ICONWARNING);
    } else {
        // Another status window of this printer takes the request.
        switch (m_iDialogType) {
        case VIG_DLGTYPE_POPUP: ::SetForegroundWindow(other); break;
        case VIG_DLGTYPE_DETAIL:
            ::SetForegroundWindow(other);
            ::PostMessageW(other, WM_USERDETAIL, 0, 0);
            break;
        case VIG_DLGTYPE_PROGRESS:
            if (m_RequestBlock.size() >= 4) {
                COPYDATASTRUCT copy{};
                copy.cbData = static_cast<DWORD>(
                    std::min<std::size_t>(Le32(m_RequestBlock.data()), m_RequestBlock.size()));
                copy.lpData = m_RequestBlock.data();
                ::SendMessageW(other, WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&copy));
            }
            break;
        default: break;
        }
    }
    m_bOtherInstance = true;
    Close(IDCANCEL, 2);
    return false;
}

bool CDetail::CreateChannels()
{
    const int kind = m_szPrinterName.empty() ? kAddressByPort : kAddressByPrinter;
    const std::wstring name = OpenName();
    m_pBdStatus = std::make_unique<CDetailBdStatus>(kind, name.c_str());
    m_pBdStatus->Initialize(m_szPrinterName.c_str(), m_szPortName.c_str(), m_szModelID.c_str(), nullptr);
    m_pCommand = std::make_unique<CBdApiEx2>(kind, name.c_str());
    m_pInkInfo = std::make_unique<CBdApiEx2>(kind, name.c_str());
    m_pReset = std::make_unique<CBdApiEx2>(kind, name.c_str());
    return m_pBdStatus && m_pCommand && m_pInkInfo && m_pReset;
}

bool CDetail::StartChannels()
{
    if (m_pBdStatus->StartStatusThread(m_hWnd, nullptr, 0) != 1) return false;
    return m_pCommand->StartBlockingThread(m_hWnd, kCommandChannelOptions, sizeof kCommandChannelOptions) == 1 &&
           m_pInkInfo->StartBlockingThread(m_hWnd, kCommandChannelOptions, sizeof kCommandChannelOptions) == 1 &&
           m_pReset->StartBlockingThread(m_hWnd, kResetChannelOptions, sizeof kResetChannelOptions) == 1;
}

void CDetail::SetUpSystemMenu()
{
    const HMENU menu = ::GetSystemMenu(m_hWnd, FALSE);
    if (!menu) return;
    const std::wstring item = ResText(kIdsVersionItem);
    if (!item.empty()) {
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(menu, MF_STRING, kIdmVersion, item.c_str());
    }
    ::DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
    ::DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
}

void CDetail::SetUpCaption()
{
    TraceScope trace(L"CDetail::SetUpCaption");
    wchar_t caption[256] = {};
    ::GetWindowTextW(m_hWnd, caption, static_cast<int>(std::size(caption)));
    trace.Print(L"Caption = %s\n", caption);
    const std::wstring text = std::wstring(caption) + L" : " + OpenName();
    ::SetWindowTextW(m_hWnd, text.c_str());
    trace.Print(L"Caption = %s\n", text.c_str());
}

void CDetail::OnSize(WPARAM kind)
{
    const HMENU menu = ::GetSystemMenu(m_hWnd, FALSE);
    if (!menu) return;
    if (kind == SIZE_RESTORED) {
        ::EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | MF_GRAYED);
        if (m_iDialogType == VIG_DLGTYPE_PROGRESS) ::EnableMenuItem(menu, SC_MINIMIZE, MF_BYCOMMAND | MF_ENABLED);
        m_DialogView.SetTitle();
    } else if (kind == SIZE_MINIMIZED) {
        ::EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | MF_ENABLED);
        ::EnableMenuItem(menu, SC_MINIMIZE, MF_BYCOMMAND | MF_GRAYED);
    }
}

void CDetail::ReadMonitoringIntervals()
{
    TraceScope trace(L"CDetail::ReadMonitoringIntervals");
    std::wstring local, network;
    CDatReader reader;
    const PrinterIdentity identity = CBaseInfo::Instance().Snapshot();
    if (!identity.szVigDriverKey.empty() && reader.LoadByPrinter(m_szPrinterName)) {
        local = reader.GetPrivateRegString(identity.szVigDriverKey, L"LocalMonitoringTimer");
        network = reader.GetPrivateRegString(identity.szVigDriverKey, L"NetworkMonitoringTimer");
    }
    if (local.empty()) local = ResText(kIdsLocalTimerDefault);
    if (network.empty()) network = L"30";
    const int localSeconds = DecimalOf(local);
    const int networkSeconds = DecimalOf(network);
    if (!m_szUserKey.empty()) {
        RegistryKey key(HKEY_CURRENT_USER, m_szUserKey, KEY_READ | KEY_WRITE);
        if (key.Open()) key.WriteNumber(L"Timer", static_cast<DWORD>(localSeconds));
    }
    trace.Print(L"LocalTimer = %d, NetWorkTimer = %d\n", localSeconds, networkSeconds);
    if (localSeconds != 0) m_pBdStatus->SetLocalInterval(localSeconds);
    if (networkSeconds != 0) m_pBdStatus->SetNetworkInterval(networkSeconds);
}

void CDetail::ApplyFirstType()
{
    TraceScope trace(L"CDetail::ApplyFirstType");
    m_iCommErrDisableTime = CurrentModelSettings().nCommErrDisableTime;
    switch (m_iDialogType) {
    case VIG_DLGTYPE_POPUP:
        m_bPopupPosMode = true;
        m_bAutoHide = true;
        SetDefStatus();
        m_iDialogType = VIG_DLGTYPE_DETAIL;
        trace.Print(L"First dialog type : Popup\n");
        break;
    case VIG_DLGTYPE_PROGRESS:
    case VIG_DLGTYPE_HIDEPROGRESS:
        m_bPopupPosMode = true;
        m_bAutoHide = true;
        ReplaceStatus(ForcedStatus(kStatusSearching));
        HandleRequest(m_RequestBlock.data(), m_RequestBlock.size());
        m_iDialogType = VIG_DLGTYPE_HIDEPROGRESS;
        trace.Print(L"First dialog type : ProgressMeter\n");
        break;
    default:
        m_bPopupPosMode = false;
        m_bAutoHide = false;
        ReplaceStatus(ForcedStatus(kStatusSearching));
        m_iDialogType = VIG_DLGTYPE_DETAIL;
        trace.Print(L"First dialog type : Detail\n");
        break;
    }
}

void CDetail::Close(INT_PTR result, int quitCode)
{
    EndProc();
    End(result, quitCode);
}

void CDetail::EndProc()
{
    if (m_bEnded) return;
    TraceScope trace(L"CDetail::EndProc");
    m_bEnded = true;
    m_iEndFlag = 1;
    m_WatchDog.Shutdown();
    SetEmergencyWindow(nullptr);
    m_DialogView.Release();
    if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
    if (m_pInstanceMap) {
        if (!m_bOtherInstance) m_pInstanceMap->ClearSlot(OpenName(), kStatusWindowKind);
        m_pInstanceMap->Close();
    }
    if (m_pSoundPlayer) m_pSoundPlayer->Stop();
    m_pSoundPlayer.reset();
    if (m_pBdStatus) {
        m_pBdStatus->EndStatusThread(1);
        m_pBdStatus->CloseChannel();
        m_pBdStatus.reset();
    }
    if (m_hWnd) {
        for (UINT_PTR timer : {kTimerProgress, kTimerWait, kTimerCommErr, kTimerReset}) ::KillTimer(m_hWnd, timer);
    }
    m_hProgressTimer = m_hWaitTimer = m_hCommErrTimer = m_hResetTimer = 0;
    m_pPrinterStatus.reset();
    for (std::unique_ptr<CBdApiEx2>* channel : {&m_pCommand, &m_pInkInfo, &m_pReset}) {
        if (!*channel) continue;
        (*channel)->EndBlockingThread(1);
        (*channel)->CloseChannel();
        channel->reset();
    }
    m_ProgressMeter.Destroy();
}

// Status ------------------------------------------------------------------------------------------

void CDetail::UpdateStatus(int reason, int result)
{
    TraceScope trace(L"CDetail::UpdateStatus");
    trace.Print(L"CallReason = %d, iStatusResult = %d\n", reason, result);
    if (m_iEndFlag == 1) {
        trace.Print(L"process thread end:return 0\n");
        return;
    }
    StatusProc(reason, result);
    const CProgressInfo* snapshot = m_ProgressInfo.IsValid() ? &m_ProgressInfo : nullptr;
    const int type = CheckDialogCondition(m_pPrinterStatus.get(), snapshot);
    if (type != 0) {
        ShowStatus();
        SetSoundStatus(m_pPrinterStatus.get());
        return;
    }
    trace.Print(L"CDetail::UpdateStatus : close dialog\n");
    // A watchdog emergency only refreshes the window; it never ends it.
    if (reason != 1) Close(IDCANCEL, 2);
}

bool CDetail::InitializeViews()
{
    DialogViewNames names;
    names.view = {m_szDatFileName, m_szModelID};
    names.szPrinterName = m_szPrinterName;
    names.szPortName = m_szPortName;
    names.szUserKey = m_szUserKey;
    return m_DialogView.Initialize(m_hWnd, m_hResource, names);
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
    facts.sameStatus = statusNumber == g_previousStatusNumber;
    facts.helpWindow = m_hHelpWnd != nullptr && ::IsWindow(m_hHelpWnd);
    const ConditionChoice choice = ChooseDialogType(facts);
    if (choice.row >= 0)
        trace.Print(L"ConditionTable[%d][1] : 0x%08x\n", static_cast<int>(choice.row),
                    ConditionTable()[static_cast<std::size_t>(choice.row)].condition);

    const bool waitError = error && HoldsWaitingJob(statusNumber);
    if (!m_hWaitDlg) {
        DWORD reason = 0;
        if (m_ProgressMeter.GetWaitReason(&reason) && reason == kWaitDoubleSided && !waitError) {
            const DWORD jobId = m_ProgressMeter.GetJobId(0);
            if (jobId != 0) {
                trace.Print(L"Post WM_PROGRESSIF_WAIT message. JobID :0x%08x\n", jobId);
                ::PostMessageW(m_hWnd, WM_PROGRESSIF_WAIT, 0, static_cast<LPARAM>(jobId));
                m_dwWaitJobId = 0;
            }
        }
    } else if (waitError) {
        trace.Print(L"Send error message to WaitDialog.\n");
        ::SendMessageW(m_hWaitDlg, WM_USERWAITDLGERROR, 0, 0);
    }
    g_previousStatusNumber = statusNumber;

    if (choice.newType == kCloseDialog) {
        trace.Print(L"InkMonitor Disable Clear 3\n");
        m_pInk->ClearInkMonitorDisable();
        trace.Print(L"CDetail::CheckDialogCondition : exit : dialog end (return 0)\n");
        return 0;
    }
    if (choice.newType != m_iDialogType) {
        if (m_hWaitDlg && !m_DialogView.IsVisible() && choice.newType == VIG_DLGTYPE_POPUP &&
            (statusNumber == 20 || statusNumber == 32))
            m_DialogView.SetVisible(true);
        m_iDialogType = choice.newType;
        m_DialogView.ChangeDialogType(m_iDialogType);
        if (m_iDialogType != VIG_DLGTYPE_DETAIL) EndCommErrGrace();
    }
    trace.Print(L"CDetail::CheckDialogCondition : exit : return %d\n", m_iDialogType);
    return m_iDialogType;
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

void CDetail::EndCommErrGrace()
{
    if (m_hCommErrTimer) ::KillTimer(m_hWnd, kTimerCommErr);
    m_hCommErrTimer = 0;
    m_bCommErrOver = true;
}

void CDetail::StatusProc(int reason, int result)
{
    TraceScope trace(L"CDetail::StatusProc");
    if (reason == 1) {
        const DWORD comStatus = ReadComStatus(m_szPrinterName, m_szPortName);
        // ComStatus 0..5 as a result: nothing known yet, stored, taken, other model, failed, offline.
        static constexpr int kResultOfComStatus[] = {-1, 1, 0, -2, -3, -4};
        const int mapped = comStatus < std::size(kResultOfComStatus) ? kResultOfComStatus[comStatus] : 0;
        // Without the printing side's status map, nothing but the status thread tells the state.
        if (!m_pBdStatus || !m_pBdStatus->PrintingNow() || mapped == 0) {
            trace.Print(L"CDetail::StatusProc : status is searching\n");
            ReplaceStatus(ForcedStatus(kStatusSearching));
            return;
        }
        if (mapped == -1) ShowLibraryNotices();
        result = mapped;
        if (result == 1) {
            GetStatus(1);
            return;
        }
    } else if (reason == 4) {
        GetStatus(result);
        return;
    } else if (result == -1) {
        ShowLibraryNotices();
    }
    SetErrorStatus(result);
}

int CDetail::GetStatus(int result)
{
    TraceScope trace(L"CDetail::GetStatus");
    // Only 1 means a new status; any other result is the error itself.
    int error = result == 1 ? 1 : result;
    std::vector<BYTE> reply;
    DWORD channel = 0;
    if (error == 1) {
        trace.Print(L"from Registry\n");
        RegistryKey key(HKEY_CURRENT_USER, m_szUserKey);
        if (m_szUserKey.empty() || !key.Open()) {
            error = -1;
        } else {
            reply = key.ReadStatus();
            channel = key.ReadNumber(L"Channel", 0);
            if (reply.empty()) error = -1;
        }
    }
    m_WatchDog.IncrementCounter();
    if (error != 1) {
        trace.Print(L"error : %d\n", error);
        // 0 (nothing new) and -2 leave the shown status as it is.
        if (error != 0 && error != -2) SetErrorStatus(error);
        return error;
    }
    if (m_iEnableGetStatusErr == -1)
        m_iEnableGetStatusErr = static_cast<int>(
            ::GetPrivateProfileIntW(m_szModelID.c_str(), L"EnableGetStatusErr", 0, m_szDatFileName.c_str()));
    if (channel == 0) channel = StatusChannel();
    CPrinterStatus* status = m_pStatusInfo->CreateStatusObject(channel, reply.data(),
                                                               static_cast<unsigned long>(reply.size()), 0,
                                                               NetworkFlag(), ResetChannelTakesReset() ? 1 : 0);
    ReplaceStatus(status ? status : ForcedStatus(kStatusCommunicationQuiet));
    EndCommErrGrace();
    if (m_pPrinterStatus && m_pPrinterStatus->Buff().dwCancel) {
        trace.Print(L"Request DataCancel\n");
        CancelPrintingData(m_iDialogType);
    }
    if (m_pPrinterStatus) m_pInk->RemindInkOrder(*m_pPrinterStatus);
    const int number = m_pPrinterStatus ? m_pPrinterStatus->GetRealStatusNo() : 0;
    const bool noInk = number == 16 || number == 21 || number == 22;
    m_pInk->UpdateInkInformation(noInk ? nullptr : m_pPrinterStatus.get());
    return 1;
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
        if (comStatus == kComStored) return GetStatus(1) == 1;
        if (comStatus == kComOtherModel) statusNumber = 16;
        else if (comStatus == kComFailedReported) statusNumber = 22;
        else if (comStatus == kComOffline) statusNumber = 59;
        else statusNumber = CStatusInfo::CheckPrinterOffline(m_szPrinterName.c_str()) ? 59 : kStatusCommunicationQuiet;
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
    int statusNumber = 0;
    if (result == -2) statusNumber = 16;
    else if (result == -3) statusNumber = 22;
    else if (result == -4) statusNumber = 59;
    else if (CStatusInfo::CheckPrinterOffline(m_szPrinterName.c_str())) statusNumber = 59;
    else statusNumber = m_iEnableGetStatusErr > 0 ? 22 : kStatusCommunicationQuiet;
    if (!m_bCommErrOver) statusNumber = kStatusSearching;
    ReplaceStatus(ForcedStatus(statusNumber));
}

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
    m_DialogView.SetViewStatus(m_pPrinterStatus.get(), m_ProgressInfo.IsValid() ? &m_ProgressInfo : nullptr);
}

bool CDetail::ResetChannelTakesReset() const
{
    return m_pReset && m_pReset->OpenChannelNumber() == kNetworkChannel && m_pReset->PrintServerType() == 1;
}

// Requests -----------------------------------------------------------------------------------------

void CDetail::OnCopyData(const COPYDATASTRUCT* copy)
{
    if (!copy) return;
    HandleRequest(static_cast<const BYTE*>(copy->lpData), copy->cbData);
}

void CDetail::HandleRequest(const BYTE* block, std::size_t size)
{
    TraceScope trace(L"CDetail::HandleRequest");
    const WindowRequest request = ReadRequestBlock(block, block ? size : 0);
    trace.Print(L"Request dialog : %d\n", static_cast<int>(request.kind));
    if (request.kind == WindowRequestKind::Detail) ::SendMessageW(m_hWnd, WM_USERDETAIL, 0, 0);
    if (request.kind == WindowRequestKind::AddJob)
        ::SendMessageW(m_hWnd, WM_USERADDJOB, request.option, static_cast<LPARAM>(request.jobId));
}

void CDetail::OnUserDetail()
{
    TraceScope trace(L"WM_USERDETAIL");
    m_bAutoHide = false;
    if (m_iDialogType == VIG_DLGTYPE_POPUP || m_iDialogType == VIG_DLGTYPE_DETAIL) {
        if (m_hWaitDlg) ::SetForegroundWindow(m_hWaitDlg);
        return;
    }
    if (m_iDialogType != VIG_DLGTYPE_HIDEPROGRESS) return;
    m_bPopupPosMode = false;
    ReplaceStatus(ForcedStatus(kStatusSearching));
    ShowStatus();
    m_iDialogType = VIG_DLGTYPE_DETAIL;
    m_DialogView.ChangeDialogType(m_iDialogType);
    PlaceWindow();
}

void CDetail::OnTimer(UINT_PTR timer)
{
    TraceScope trace(L"CDetail::OnTimer");
    trace.Print(L"Enter CDetail::OnTimer nIDEvent = %d\n", static_cast<int>(timer));
    if (timer == kTimerCommErr) {
        EndCommErrGrace();
    } else if (timer == kTimerReset) {
        ::KillTimer(m_hWnd, kTimerReset);
        m_hResetTimer = 0;
        RepeatResetCommand();
    } else if (timer == kTimerWait) {
        ::PostMessageW(m_hWnd, WM_PROGRESSIF_WAIT, 0, static_cast<LPARAM>(m_dwWaitJobId));
        ::KillTimer(m_hWnd, kTimerWait);
        m_hWaitTimer = 0;
        m_dwWaitJobId = 0;
        trace.Print(L"Exit CDetail::OnTimer nIDEvent == m_hWaitTimer\n");
    } else if (timer == kTimerProgress) {
        if (m_TimerFlag) {
            trace.Print(L"Exit CDetail::OnTimer m_TimerFlag != 0\n");
            return;
        }
        m_TimerFlag = true;
        trace.Print(L"Progress Timer\n");
        ::KillTimer(m_hWnd, kTimerProgress);
        m_hProgressTimer = 0;
        m_bUseProgressTimer = false;
        trace.Print(L"SendMessage(WM_PROGRESSIF_STATUS) before\n");
        ::SendMessageW(m_hWnd, WM_PROGRESSIF_STATUS, 1, 0);
        trace.Print(L"SendMessage(WM_PROGRESSIF_STATUS) after\n");
        m_TimerFlag = false;
        trace.Print(L"Exit CDetail::OnTimer\n");
    }
}

// Progress -----------------------------------------------------------------------------------------

void CDetail::OnProgressIFStatus(WPARAM source, LPARAM jobId)
{
    TraceScope trace(L"CDetail::OnProgressIFStatus");
    trace.Print(L"Enter CDetail::OnProgressIFStatus source = %d, lParam = %#x\n", static_cast<int>(source),
                static_cast<unsigned>(jobId));
    if (m_iEndFlag == 1) {
        trace.Print(L"progress meter thread end or primary thread end:return 0\n");
        return;
    }
    if (m_bDispWaitDlg) {
        trace.Print(L"m_bDispWaitDlg == TRUE\n");
        return;
    }
    if (m_bUseProgressTimer) {
        trace.Print(L"m_bUseProgressTimer == TRUE\n");
        return;
    }
    ProgressTimer();
    const int type = CheckDialogCondition(m_pPrinterStatus.get(), m_ProgressInfo.IsValid() ? &m_ProgressInfo : nullptr);
    if (type == 0) {
        Close(IDCANCEL, 2);
        return;
    }
    ShowStatus();
    if (m_ProgressInfo.IsFinished()) {
        m_hProgressTimer = ::SetTimer(m_hWnd, kTimerProgress, 1000, nullptr);
        m_bUseProgressTimer = true;
    }
    trace.Print(L"Exit CDetail::OnProgressIFStatus\n");
}

void CDetail::ProgressTimer()
{
    TraceScope trace(L"CDetail::ProgressTimer");
    const DWORD previousJob = m_ProgressInfo.JobId();
    JobRecord record{};
    const bool found = m_ProgressMeter.GetJobStatus(record);
    if (found) {
        trace.Print(L"Progress Information : Found\n");
        trace.Print(L" dwJobId      : 0x%08x\n", record.dwJobId);
        trace.Print(L" dwParam      : 0x%08x\n", record.dwParam);
        trace.Print(L" szDocument[] : %s\n", DocumentName(record).c_str());
        trace.Print(L" dwJobStatus  : 0x%08x\n", record.dwJobStatus);
        trace.Print(L" Job Progress : %d/%d\n", record.dwProgressDone, record.dwProgressTotal);
    } else {
        trace.Print(L"Progress Information : Not Found\n");
    }
    if (found && record.dwParam != 0) {
        if (m_ProgressInfo.IsValid() && !m_ProgressInfo.IsFinished() && m_ProgressInfo.IsJobCancelArmed() &&
            record.dwJobId != previousJob) {
            // The shown job left the meter before the next one came: it is done.
            m_ProgressInfo.MarkFinished();
            trace.Print(L"InkMonitor Disable Clear 1\n");
            m_pInk->ClearInkMonitorDisable();
            m_dwLastJobId = record.dwJobId;
        } else {
            m_ProgressInfo.SetProgressData(record);
            if (record.dwJobId != previousJob) m_ProgressInfo.SetJobCancelArmed(true);
            if (m_dwLastJobId != 0 && m_dwLastJobId != record.dwJobId) {
                trace.Print(L"InkMonitor Disable Clear 2\n");
                m_pInk->ClearInkMonitorDisable();
            }
            m_dwLastJobId = record.dwJobId;
        }
    } else if (!m_ProgressInfo.IsValid() || m_ProgressInfo.IsFinished() || !m_ProgressInfo.IsJobCancelArmed()) {
        m_ProgressInfo.Clear();
        m_ProgressInfo.SetJobCancelArmed(true);
    } else {
        m_ProgressInfo.MarkFinished();
    }
    m_pInk->PopupInkMonitor(m_pPrinterStatus.get());
    trace.Print(L"CDetail::ProgressTimer : exit\n");
}

// Position -----------------------------------------------------------------------------------------

void CDetail::PlaceWindow()
{
    RECT rect{};
    ::GetWindowRect(m_hWnd, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int screenWidth = ::GetSystemMetrics(SM_CXFULLSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYFULLSCREEN) + ::GetSystemMetrics(SM_CYCAPTION);
    if (!m_bPopupPosMode) {
        ::SetWindowPos(m_hWnd, nullptr, (screenWidth - width) / 2, (screenHeight - height) / 2, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    int savedX = kUnsavedPosition, savedY = kUnsavedPosition;
    RegistryKey key(HKEY_CURRENT_USER, m_szUserKey);
    const bool open = !m_szUserKey.empty() && key.Open();
    if (open) {
        savedX = static_cast<int>(key.ReadNumber(L"PopupPOSX", kUnsavedPosition));
        savedY = static_cast<int>(key.ReadNumber(L"PopupPOSY", kUnsavedPosition));
    }
    const PopupPlacement place = PlacePopup(savedX, savedY, width, height, screenWidth, screenHeight, m_iDialogType);
    // Moving writes the place back through WM_MOVE.
    ::SetWindowPos(m_hWnd, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (place.fallbackUsed) SavePopupPosition();
}

void CDetail::SavePopupPosition()
{
    if (!m_bPopupPosMode || m_szUserKey.empty()) return;
    RECT rect{};
    ::GetWindowRect(m_hWnd, &rect);
    RegistryKey key(HKEY_CURRENT_USER, m_szUserKey, KEY_READ | KEY_WRITE);
    if (!key.Open()) return;
    key.WriteNumber(L"PopupPOSX", static_cast<DWORD>(rect.left));
    key.WriteNumber(L"PopupPOSY", static_cast<DWORD>(rect.top));
}

bool CDetail::OnCtlColor(HDC dc, HWND control, INT_PTR& brush)
{
    const int id = control ? ::GetDlgCtrlID(control) : 0;
    if (id == kIdcInkOrderButton && m_hHighlightBrush) {
        brush = reinterpret_cast<INT_PTR>(m_hHighlightBrush.Get());
        return true;
    }
    if (!control || std::find(std::begin(kWhiteStatics), std::end(kWhiteStatics), id) != std::end(kWhiteStatics)) {
        ::SetBkMode(dc, TRANSPARENT);
        brush = reinterpret_cast<INT_PTR>(::GetStockObject(WHITE_BRUSH));
        return true;
    }
    return false;
}

// Messages -----------------------------------------------------------------------------------------

INT_PTR CDetail::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog();
    case WM_USERADDJOB: {
        TraceScope trace(L"WM_USERADDJOB");
        trace.Print(L"JobID : 0x%08x, Option : 0x%08x\n", static_cast<DWORD>(lParam), static_cast<DWORD>(wParam));
        m_ProgressMeter.AddPMJob(static_cast<DWORD>(lParam), static_cast<DWORD>(wParam));
        return TRUE;
    }
    case WM_USERDETAIL: OnUserDetail(); return TRUE;
    case WM_RESULT_BDDEVICEID: UpdateStatus(2, ResultOfMessage(wParam)); return TRUE;
    case WM_RESULT_BDSTCHANNEL: UpdateStatus(3, ResultOfMessage(wParam)); return TRUE;
    case WM_RESULT_BDSTATUS:
        if (!m_bTroubleBusy) UpdateStatus(4, ResultOfMessage(wParam));
        return TRUE;
    case WM_USERUPDATESTATUS: UpdateStatus(static_cast<int>(wParam), 0); return TRUE;
    case WM_USERSETWAITDLG: m_hWaitDlg = reinterpret_cast<HWND>(lParam); return TRUE;
    case WM_COPYDATA: OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam)); return TRUE;
    case WM_TIMER: OnTimer(wParam); return TRUE;
    case WM_PROGRESSIF_STATUS: OnProgressIFStatus(wParam, lParam); return TRUE;
    case WM_PROGRESSIF_WAIT: OnProgressIFWait(lParam); return TRUE;
    case WM_BDSENDREV: OnBdSendRev(wParam, lParam); return TRUE;
    case WM_DRAWITEM:
        return m_DialogView.OnDrawItem(static_cast<int>(wParam), reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))
                   ? TRUE
                   : FALSE;
    case WM_COMMAND: OnCommand(LOWORD(wParam)); return TRUE;
    case WM_SYSCOMMAND:
        // The system's own commands go on to the default handling.
        if ((wParam & 0xFFF0) >= 0xF000) return FALSE;
        OnSysCommand(wParam);
        return TRUE;
    case WM_CLOSE: {
        const HMENU menu = ::GetSystemMenu(m_hWnd, FALSE);
        const UINT state = menu ? ::GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) : 0;
        if (!(state & (MF_GRAYED | MF_DISABLED))) Close(IDCANCEL, 2);
        return TRUE;
    }
    case WM_SIZE: OnSize(wParam); return FALSE;
    case WM_MOVING:
        // Moving never resizes the window.
        // The size is the one the views were last stacked to.
        if (auto* rect = reinterpret_cast<RECT*>(lParam); rect && m_DialogView.Width() > 0) {
            rect->right = rect->left + m_DialogView.Width();
            rect->bottom = rect->top + m_DialogView.Height();
            return TRUE;
        }
        return FALSE;
    case WM_ENTERSIZEMOVE: m_bInMove = true; return FALSE;
    case WM_EXITSIZEMOVE: m_bInMove = false; return FALSE;
    case WM_MOVE:
        if (m_bPopupPosMode && ::IsWindowVisible(m_hWnd)) SavePopupPosition();
        return FALSE;
    case WM_WINDOWPOSCHANGING: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (m_iDialogType == VIG_DLGTYPE_HIDEPROGRESS && pos && (pos->flags & SWP_SHOWWINDOW)) {
            pos->flags &= ~SWP_SHOWWINDOW;
            pos->flags |= SWP_HIDEWINDOW;
        }
        return FALSE;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && m_hWaitDlg && !::IsWindowVisible(m_hWnd))
            ::SetForegroundWindow(m_hWaitDlg);
        return FALSE;
    case WM_ENDSESSION:
        if (wParam) {
            m_ProgressMeter.Destroy();
            EndProc();
        }
        return TRUE;
    case WM_POWERBROADCAST:
        if (wParam == PBT_APMSUSPEND) {
            m_ProgressMeter.Destroy();
            Close(IDCANCEL, 2);
        }
        return TRUE;
    case WM_QUERYNEWPALETTE: ::InvalidateRect(m_hWnd, nullptr, TRUE); return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
        INT_PTR brush = 0;
        return OnCtlColor(reinterpret_cast<HDC>(wParam), message == WM_CTLCOLORDLG ? nullptr : reinterpret_cast<HWND>(lParam),
                          brush)
                   ? brush
                   : FALSE;
    }
    default: return FALSE;
    }
}

} // namespace vig
