// The status window's start and end: DoModal, OnInitDialog and its steps, EndProc.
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
#include "progress/portable/WaitReasons.h"
#include "registry/InkOrderKey.h"
#include "registry/PrinterKeyLookup.h"
#include "registry/RegistryKey.h"
#include "resource/ResString.h"
#include "resource/ResourceModule.h"
#include "status/portable/StatusNumbers.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"
#include "window/MeterClasses.h"
#include "window/StatusWindowSettings.h"

#include <algorithm>
#include <cwchar>

namespace vig {

namespace {

// Both lists end in 0 and are passed with their size in bytes, the closing 0 included.
constexpr DWORD kCommandChannelOptions[] = {0x10000005, 0};
constexpr DWORD kResetChannelOptions[] = {4, 0x10000005, 0};

// In seconds, as SetPeriodSecond takes it. GetStatus raises the watchdog's counter each time it
// runs.
constexpr int kWatchDogPeriod = 45;

// Text without a leading number gives 0, and trailing text is ignored: "30s" gives 30, an empty
// string 0. ReadMonitoringIntervals takes 0 to mean that the channel keeps its interval.
int DecimalOf(const std::wstring& text) { return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10)); }

} // namespace

int CDetail::Message(HWND owner, UINT textId, UINT type)
{
    return ::MessageBoxW(owner, ResText(textId).c_str(), ResText(kIdsCaption).c_str(), type);
}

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
    m_Placement.SetUserKey(m_szUserKey);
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

    m_pSoundPlayer =
        std::make_unique<CSoundPlayer>(m_szDatFileName, CBaseInfo::Instance().Snapshot().szInstallPath, m_hResource);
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
    m_Placement.Place(m_hWnd, m_iDialogType);
    m_DialogView.SetVisible(true);
    if (m_iDialogType != VIG_DLGTYPE_HIDEPROGRESS) ::ShowWindow(m_hWnd, SW_SHOW);
    m_DialogView.ShowForType();

    ReadMonitoringIntervals();
    m_CommErrGrace.Start(m_hWnd, m_iDialogType);
    m_pInk->ClearInkMonitorDisable();
    StartInkOrder();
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
    const int result =
        m_pInstanceMap->Open(InstanceMapName(m_szPrinterName, CBaseInfo::Instance().Snapshot().szDriverName))
            ? MultiExecuteCheck(*m_pInstanceMap, OpenName(), kStatusWindowKind, m_hWnd, &other)
            : 2;
    if (result == 0) return true;
    trace.Print(L"Dialog has already opened.\n");
    if (result == 2) {
        Message(m_hWnd, kIdsAlreadyOpen, MB_OK | MB_ICONWARNING);
    } else {
        // Another status window of this printer takes the request.
        switch (m_iDialogType) {
        case VIG_DLGTYPE_POPUP:
            ::SetForegroundWindow(other);
            break;
        case VIG_DLGTYPE_DETAIL:
            ::SetForegroundWindow(other);
            ::PostMessageW(other, WM_USERDETAIL, 0, 0);
            break;
        case VIG_DLGTYPE_PROGRESS:
            if (m_RequestBlock.size() >= 4) {
                COPYDATASTRUCT copy{};
                copy.cbData =
                    static_cast<DWORD>(std::min<std::size_t>(Le32(m_RequestBlock.data()), m_RequestBlock.size()));
                copy.lpData = m_RequestBlock.data();
                ::SendMessageW(other, WM_COPYDATA, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&copy));
            }
            break;
        default:
            break;
        }
    }
    m_bOtherInstance = true;
    Close(IDCANCEL, 2);
    return false;
}

// An empty printer name makes all four channel objects address the printer by port. They are only
// created here; StartChannels starts their threads once the window is ready.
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

// Stops at the first thread that fails to start. Threads already running are left to EndProc,
// which the caller reaches through Close.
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

// Builds on the caption the window already has: "Status" with the open name "Office" becomes
// "Status : Office". A second call would append the name again. Captions longer than 255
// characters are cut.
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
    m_CommErrGrace.SetDisableTime(CurrentModelSettings().nCommErrDisableTime);
    switch (m_iDialogType) {
    case VIG_DLGTYPE_POPUP:
        m_Placement.SetPopupMode(true);
        m_bAutoHide = true;
        SetDefStatus();
        m_iDialogType = VIG_DLGTYPE_DETAIL;
        trace.Print(L"First dialog type : Popup\n");
        break;
    case VIG_DLGTYPE_PROGRESS:
    case VIG_DLGTYPE_HIDEPROGRESS:
        m_Placement.SetPopupMode(true);
        m_bAutoHide = true;
        ReplaceStatus(ForcedStatus(kStatusSearching));
        HandleRequest(m_RequestBlock.data(), m_RequestBlock.size());
        m_iDialogType = VIG_DLGTYPE_HIDEPROGRESS;
        trace.Print(L"First dialog type : ProgressMeter\n");
        break;
    default:
        m_Placement.SetPopupMode(false);
        m_bAutoHide = false;
        ReplaceStatus(ForcedStatus(kStatusSearching));
        m_iDialogType = VIG_DLGTYPE_DETAIL;
        trace.Print(L"First dialog type : Detail\n");
        break;
    }
}

// The teardown comes first because it still needs m_hWnd to hide the window and stop the timers.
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
    CloseInkInformation();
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
    StopProgressTimer();
    StopWaitTimer();
    m_CommErrGrace.End(m_hWnd);
    m_ResetRetry.Stop(m_hWnd);
    m_pPrinterStatus.reset();
    for (std::unique_ptr<CBdApiEx2>* channel : {&m_pCommand, &m_pInkInfo, &m_pReset}) {
        if (!*channel) continue;
        (*channel)->EndBlockingThread(1);
        (*channel)->CloseChannel();
        channel->reset();
    }
    m_ProgressMeter.Destroy();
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

} // namespace vig
