// The status window's commands: its buttons, the system menu's version item, the support and
// launcher buttons and the trouble-shooting button.
#include "window/CDetail.h"

#include "base/CBaseInfo.h"
#include "base/WindowMessages.h"
#include "comm/portable/RemoteCommands.h"
#include "datfile/DriverPaths.h"
#include "launch/LauncherStart.h"
#include "launch/ParameterFile.h"
#include "portable/ParameterText.h"
#include "portable/ids/ControlIds.h"
#include "portable/ids/StringIds.h"
#include "progress/portable/JobItems.h"
#include "registry/RegistryKey.h"
#include "resource/MessageBox.h"
#include "resource/ResString.h"
#include "status/portable/StatusTables.h"
#include "trace/TraceScope.h"
#include "win/ShellOpen.h"
#include "win/WinText.h"
#include "window/CVersionDialog.h"
#include "window/SpoolerJobDeletion.h"
#include "window/TroubleShooting.h"

#include <string>

namespace vig {

namespace {

// The buttons of the button and the progress view that do the same.
constexpr int kInkOrderButtons[] = {kIdcInkOrderButton, kIdcProgressInkOrder};
constexpr int kLauncherButtons[] = {kIdcLauncherButton, kIdcProgressLauncher};

constexpr wchar_t kServiceCallKey[] = L"Software\\NORVA\\VIG3\\VIGData";
constexpr wchar_t kServiceCallCaption[] = L"Service Call Error!";

// The parameter binds only to arrays of exactly two ids, so a third button in either list does not
// compile until this changes too.
bool Contains(const int (&ids)[2], int id) { return ids[0] == id || ids[1] == id; }

} // namespace

// The notification code is ignored: whatever arrives under one of these ids counts as a press. The
// two pairs of equivalent buttons are tested after the switch, and an id that matches nothing is
// dropped without a call to the default handling.
void CDetail::OnCommand(int id, UINT)
{
    switch (id) {
    case IDOK:
        OnMainButton();
        return;
    case IDCANCEL:
        Close(IDCANCEL, 2);
        return;
    case kIdcServiceCall:
        OnServiceCall();
        return;
    case kIdcTroubleShootButton:
        OnTroubleShoot();
        return;
    case kIdcStopButton:
        OnStopButton();
        return;
    case kIdcPauseButton:
        OnPauseButton();
        return;
    case kIdcCancelButton:
        OnCancelButton();
        return;
    case kIdcTipsButton:
        m_DialogView.OnTipBtn();
        return;
    case kIdcTipHelp:
        m_DialogView.OnTipHelp(&m_hHelpWnd);
        return;
    case kIdcSubButton:
        OnSubButton();
        return;
    case kIdcSupportButton:
        OnSupport();
        return;
    case kIdcChipInfoButton:
        OnChipInfo();
        return;
    default:
        break;
    }
    if (Contains(kInkOrderButtons, id))
        m_pInk->OpenInkOrder(m_hWnd, m_pPrinterStatus.get());
    else if (Contains(kLauncherButtons, id))
        StartLauncherPanel();
}

// System commands start at 0xF000 and Windows uses their low four bits itself, so the mask removes
// those before the comparison. A drag by the caption can arrive as 0xF012, which becomes 0xF010
// and goes to Default(). The window's own menu ids lie below that limit.
void CDetail::OnSysCommand(UINT command, int, int)
{
    // The system's own commands go on to the default handling.
    if ((command & 0xFFF0) >= 0xF000) {
        Default();
        return;
    }
    const auto id = static_cast<int>(command);
    if (id >= kIdmVersion && id <= kIdmVersionLast) OnVersionDialog();
}

// The view says which role the main button has at the moment, and the switch acts on that role.
// The roles that cancel a job do so only in the pop-up type; in the other types a stop does
// nothing here.
void CDetail::OnMainButton()
{
    TraceScope trace(L"CDetail::OnOK");
    const int button = m_DialogView.MainButton();
    trace.Print(L"Main button : %d\n", button);
    const bool popup = m_iDialogType == VIG_DLGTYPE_POPUP;
    switch (button) {
    case kButtonStop:
        if (popup) m_Jobs.CancelFollowedJob();
        return;
    case kButtonDischargePaper:
        QueueSwitchCommand('p', 'j');
        return;
    case kButtonInkCancel:
    case kButtonInkStopReset:
        // A pop-up with a nonzero status value takes the full job reset, which may postpone the
        // cancel. Otherwise, also when there is no status record yet, the "rs" switch command is
        // queued and the pop-up cancels its job at once.
        if (popup && m_pPrinterStatus && m_pPrinterStatus->GetValue() != 0) {
            ResetAndCancelFollowedJob();
            return;
        }
        QueueSwitchCommand('r', 's');
        if (popup) m_Jobs.CancelFollowedJob();
        return;
    default:
        break;
    }
    // The plain close button: while jobs are followed (or the help is open) the window only hides.
    const bool help = m_hHelpWnd && ::IsWindow(m_hHelpWnd);
    if (m_ProgressMeter.GetJobCount() > 0 || help) {
        trace.Print(L"Hide the window\n");
        // Hiding keeps the message loop, and with it the progress meter, running. OnUserDetail
        // clears this flag again and brings the window back as the detail type when another
        // request asks for it.
        m_bAutoHide = true;
        m_iDialogType = VIG_DLGTYPE_HIDEPROGRESS;
        m_DialogView.ChangeDialogType(m_iDialogType);
        return;
    }
    OnOK();
}

void CDetail::OnSubButton()
{
    TraceScope trace(L"CDetail::OnSubBtn");
    const int button = m_DialogView.SubButton();
    trace.Print(L"Sub button : %d\n", button);
    if (button == kButtonDischargePaper)
        QueueSwitchCommand('p', 'j');
    else if (button == kButtonInkReturn)
        QueueSwitchCommand('p', 'e');
    else if (button == kButtonOfflineCancel)
        DeleteFollowedSpoolerJobs(OpenName(), m_ProgressMeter);
}

void CDetail::QueueSwitchCommand(char first, char second)
{
    TraceScope trace(L"CDetail::QueueSwitchCommand");
    // Without a command channel the button press has no effect, and no error is shown.
    if (!m_pCommand) return;
    const CommandBytes command = SwitchCommand(first, second);
    trace.Print(L"Command : %c%c\n", first, second);
    m_pCommand->QueueCommand(command.data(), command.size());
}

void CDetail::OnStopButton()
{
    TraceScope trace(L"CDetail::OnPrnStop");
    // Both buttons are disabled before the reset is tried, so the user cannot ask for a second
    // stop or a pause while this one is under way.
    m_DialogView.DisableStop();
    m_DialogView.DisablePause();
    m_Jobs.Disarm();
    ResetAndCancelFollowedJob();
}

void CDetail::ResetAndCancelFollowedJob()
{
    // The result is not looked at: unless the reset is waiting for its channel, the cancel below
    // follows whether or not the reset was sent.
    SendResetCommand(true);
    // The reset goes first, so that the window does not end with the cancelled job before its reset
    // went out: a reset waiting for its channel takes the cancel along.
    if (m_ResetRetry.IsWaitingForChannel()) {
        // The job's id is stored now because another job may be the followed one by the time the
        // reset goes out. OnTimer cancels exactly this id once the retry reports success and puts
        // the field back to 0, which stands for no waiting cancel.
        m_dwCancelAfterReset = m_Jobs.FollowedJobId();
        return;
    }
    m_Jobs.CancelFollowedJob();
}

void CDetail::OnPauseButton()
{
    TraceScope trace(L"CDetail::OnPrnPause");
    m_DialogView.DisablePause();
    const JobRecord& record = m_Jobs.Snapshot().Record();
    if (record.dwJobId == 0) return;
    // One button serves both directions: the paused bit of the last snapshot decides. With the bit
    // set the job is resumed, otherwise it is paused. The other status bits play no part.
    const bool paused = (record.dwJobStatus & kJobStatusPaused) != 0;
    trace.Print(paused ? L"Resume\n" : L"Pause\n");
    m_ProgressMeter.RequestJobCommand(record.dwJobId, paused ? NVM_COMMAND_RESUME : NVM_COMMAND_PAUSE);
}

void CDetail::OnCancelButton()
{
    TraceScope trace(L"CDetail::OnPrnCancel");
    m_DialogView.DisableStop();
    m_DialogView.DisablePause();
    m_Jobs.Disarm();
    m_Jobs.CancelFollowedJob();
}

// The text is looked up under the printer's name, or the port's name when the printer name is
// empty. A missing key, a missing value and an empty text all end without a message box.
void CDetail::OnServiceCall()
{
    TraceScope trace(L"CDetail::OnServiceCall");
    RegistryKey key(HKEY_CURRENT_USER, kServiceCallKey, KEY_READ);
    if (!key.Open()) return;
    const std::wstring text = key.ReadString(OpenName().c_str(), L"");
    trace.Print(L"Service call : %s\n", text.c_str());
    if (text.empty()) return;
    ShowMessageBox(m_hWnd, text.c_str(), kServiceCallCaption, MB_OK | MB_ICONINFORMATION);
}

void CDetail::OnTroubleShoot()
{
    TraceScope trace(L"CDetail::OnTroubleShoot");
    // The busy flag also stops a second start from messages handled while the first action is
    // still running.
    if (!m_pPrinterStatus || m_pPrinterStatus->GetType() == 0 || m_bTroubleBusy) return;
    // The record is shown until the action ends: keep it, whatever the status thread reports.
    m_bTroubleBusy = true;
    // Automatic hiding is off while the action runs, and the earlier setting is put back
    // afterwards, so code that leaves early must restore both flags.
    const bool autoHide = m_bAutoHide;
    m_bAutoHide = false;
    RunTroubleShooting(m_hWnd, m_hResource, *m_pPrinterStatus, CBaseInfo::Instance().Snapshot(),
                       ::GetDlgItem(m_hWnd, kIdcTroubleShootButton));
    m_bAutoHide = autoHide;
    m_bTroubleBusy = false;
    // WindowProc drops WM_RESULT_BDSTATUS while the busy flag is set, so one is posted here to
    // evaluate the status again. Being posted, it is handled only after this method has returned
    // to the message loop.
    if (m_iEndFlag == 0) ::PostMessageW(m_hWnd, WM_RESULT_BDSTATUS, 1, 0);
}

void CDetail::OnSupport()
{
    TraceScope trace(L"CDetail::OnSupport");
    if (m_Support.kind == kSupportNone) return;
    // A missing SupportDialog entry reads as 0, which opens the target without asking. The
    // question needs the value 1 and a target that is a URL; key files are never asked about.
    const int supportDialog =
        static_cast<int>(::GetPrivateProfileIntW(m_szModelID.c_str(), L"SupportDialog", 0, m_szDatFileName.c_str()));
    if (supportDialog == 1 && m_Support.kind == kSupportUrl) {
        const std::wstring question = ResText(kIdsSupportQuestion);
        const std::wstring caption = ResText(kIdsSupportQuestionCaption);
        if (ShowMessageBox(m_hWnd, question.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    }
    const int result = ShellOpen(m_hWnd, m_Support.target);
    trace.Print(L"ShellExecute : %d\n", result);
    // ShellExecute reports success with a value above 32. A result of 2, file not found, therefore
    // goes on to the warning, whose number at the end tells the key file (3) from the other
    // targets (4).
    if (result > 32) return;
    const std::wstring text = ResText(kIdsSupportFailed) + (m_Support.kind == kSupportKeyFile ? L" 3" : L" 4");
    const std::wstring caption = ResText(kIdsSupportFailedCaption);
    ShowMessageBox(m_hWnd, text.c_str(), caption.c_str(), MB_OK | MB_ICONWARNING);
}

void CDetail::StartLauncherPanel()
{
    TraceScope trace(L"CDetail::StartLauncher");
    const PrinterIdentity identity = CBaseInfo::Instance().Snapshot();
    std::wstring launcher;
    if (!GetDriverFilePath(L"N_SRUN", L"VGRUN01.EXE", {identity.szDriverName, m_szModelID, m_szPrinterName}, launcher))
        return;
    // The window handle travels as decimal text: a handle of 0x1A2B is written as "6699".
    const std::wstring window = std::to_wstring(reinterpret_cast<std::uintptr_t>(m_hWnd));
    std::u16string text = LauncherPanelRequestText(ToU16(m_szPrinterName), ToU16(identity.szDriverName),
                                                   ToU16(m_szModelID), ToU16(window));
    // This adds the terminating null as a character of the text itself, counted in its length.
    text.push_back(u'\0');
    std::wstring file;
    if (!WriteParameterFile(ToWide(text), file, true)) return;
    trace.Print(L"Launcher param : %s\n", ToWide(text).c_str());
    if (!StartLauncher(launcher, file)) {
        trace.Print(L"Kick Error Launcher\n");
        // After a successful start the file has to stay, because the launcher was given its path.
        // When the start fails nothing will read it, so it is removed here.
        DeleteParameterFile(file);
    }
}

void CDetail::OnVersionDialog()
{
    TraceScope trace(L"CDetail::OnVersionDialog");
    CVersionDialog dialog(m_hWnd, m_hResource, CBaseInfo::Instance().Snapshot().szDriverName, m_szModelID,
                          m_szPrinterName);
    trace.Print(L"Result = %d\n", dialog.Run());
}

} // namespace vig
