#pragma once
// The status window of one printer: the dialog that PrStartView runs on its caller's thread. It owns
// everything the window needs (the status and command channels, the status interpreter, the
// progress meter, the watchdog) and handles what the worker threads post to it.
//
// Its own virtual operations come after the window base's (destructor, Run, WindowProc, OnCreate,
// PreTranslateMessage, the typed handlers, OnHandlerFailed): DoModal, OnOK, OnInitDialog. The
// window's messages reach it through the base's typed handlers; WindowProc takes by number only the
// WM_USER-based messages and the few without a typed handler. WM_INITDIALOG runs OnInitDialog (by
// way of the base's OnInit), after the base has given the dialog its font and place.
//
// The window controls its parts: the job it follows (CJobFollower), the job-reset retries
// (CResetRetry), the comm-error grace (CCommErrGrace) and its place on the screen (CPopupPlacement).
// Its own files: CDetail.cpp (start and end), CDetailMessages.cpp (the window's messages, requests
// and timers), CDetailStatus.cpp (status evaluation), CDetailProgress.cpp (progress updates),
// CDetailWait.cpp (jobs waiting for the user), CDetailCommands.cpp, CDetailReplies.cpp,
// CDetailInkOrder.cpp (the ink-order reminder).

#include "comm/CBdApiEx2.h"
#include "comm/CDetailBdStatus.h"
#include "order/CInkOrder.h"
#include "portable/ids/TemplateIds.h"
#include "progress/CProgressInfo.h"
#include "progress/CProgressMeter.h"
#include "status/CPrinterStatus.h"
#include "status/CStatusInfo.h"
#include "trace/TraceScope.h"
#include "ui/CModelessDialog.h"
#include "win/Handles.h"
#include "window/CCommErrGrace.h"
#include "window/CDialogView.h"
#include "window/CJobFollower.h"
#include "window/CPopupPlacement.h"
#include "window/CResetRetry.h"
#include "window/CSoundPlayer.h"
#include "window/CWatchDog.h"
#include "window/InkCompanion.h"
#include "window/SupportTarget.h"
#include "window/portable/DialogTypeLayout.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace vig {

class CInkInfoDlg;
class CInstanceMap;
struct WaitDialogRequest;

// The status window's names of the dialog types (the layouts' numbers).
inline constexpr int VIG_DLGTYPE_POPUP = kDialogTypePopup;
inline constexpr int VIG_DLGTYPE_DETAIL = kDialogTypeDetail;
inline constexpr int VIG_DLGTYPE_PROGRESS = kDialogTypeProgress;
inline constexpr int VIG_DLGTYPE_HIDEPROGRESS = kDialogTypeHideProgress;

class CDetail : public CModelessDialog {
public:
    explicit CDetail(HINSTANCE resourceInstance);
    ~CDetail() override;

    // Runs the window: the quit code (1 after OK, 2 after cancel or a failure), or 2 when the
    // printer's driver key is not known or the progress meter cannot start.
    virtual int DoModal(const std::wstring& printerName, const std::wstring& portName, const std::wstring& modelId,
                        const std::wstring& datFileName, int viewType, const BYTE* requestBlock, DWORD blockSize,
                        HINSTANCE resourceInstance);
    virtual void OnOK();
    virtual BOOL OnInitDialog();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int DialogType() const { return m_iDialogType; }

    // The dialog type the status and the job situation call for (1 to 4), or 0 when the window is to
    // close; switches the views to it. Also run after each progress update.
    int CheckDialogCondition(const CPrinterStatus* status, const CProgressInfo* job);

private:
    // Why the status is evaluated: what the message came from.
    enum StatusReason : int {
        kReasonWatchdog = 1,      // WM_USERUPDATESTATUS
        kReasonDeviceId = 2,      // WM_RESULT_BDDEVICEID
        kReasonStatusChannel = 3, // WM_RESULT_BDSTCHANNEL
        kReasonStatusResult = 4,  // WM_RESULT_BDSTATUS
    };

    // OnInitDialog's steps that may close the window: false closes it.
    bool ClaimInstanceSlot();
    bool CreateChannels();
    bool StartChannels();
    void SetUpSystemMenu();
    void SetUpCaption();
    void ReadMonitoringIntervals();
    void ApplyFirstType();
    bool InitializeViews();

    // A message box with resource string `textId` and the library's caption.
    static int Message(HWND owner, UINT textId, UINT type);

    // Closing: EndProc, then the dialog ends with `result` and the loop with `quitCode`.
    void Close(INT_PTR result, int quitCode);
    void EndProc();

    // The window's messages (CDetailMessages.cpp): the typed handlers of the window base, and the
    // handlers of the messages WindowProc takes by number.
    BOOL OnInit() override;
    void OnTimer(UINT_PTR timer) override;
    void OnDrawItem(int id, const DRAWITEMSTRUCT& item) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT message) override;
    void OnSize(UINT kind, int width, int height) override;
    BOOL OnCopyData(HWND sender, const COPYDATASTRUCT& copy) override;
    void OnClose() override;
    void OnMoving(UINT edge, RECT& rect) override;
    void OnWindowPosChanging(WINDOWPOS& pos) override;
    void OnActivate(UINT state, bool minimized, HWND other) override;
    void OnEndSession(bool ending, UINT flags) override;
    // Answers TRUE; a suspend closes the window.
    LRESULT OnPowerBroadcast(UINT event, LPARAM data) override;
    void OnAddJob(DWORD jobId, DWORD option);
    void HandleRequest(const BYTE* block, std::size_t size);
    void OnUserDetail();

    // A worker thread's result (StatusReason): the new status, the layout it calls for (or the end of
    // the window), the views and the sound (CDetailStatus.cpp).
    void UpdateStatus(int reason, int result);
    void StatusProc(int reason, int result);
    // 1 when the stored reply became the shown record, else the error.
    int GetStatus(int result);
    bool SetDefStatus();
    // A record for a failed result (StatusOfFailure), or 1000 while the comm-error grace runs.
    void SetErrorStatus(int result);
    bool PrinterOffline() const;
    void ShowLibraryNotices();
    // Replaces the shown record (and deletes the previous one); a null record keeps it.
    void ReplaceStatus(CPrinterStatus* status);
    // Hands the shown record and the job snapshot to the views.
    void ShowStatus();
    // The double-sided hand-over and the wait dialog's error notice of CheckDialogCondition.
    void HandOverWaitReason(TraceScope& trace, bool waitError);
    // Plays the record's sound once per new sound number, while the printing side is active.
    void SetSoundStatus(const CPrinterStatus* status);
    // Whether the user's notice settings count the record's notice as an error.
    bool IsErrorStatus(const CPrinterStatus& status) const;
    // The reset channel is an open network channel that takes the reset command.
    bool ResetChannelTakesReset() const;
    CPrinterStatus* ForcedStatus(int statusNumber);
    // The status channel's current channel, or the library's first status channel.
    DWORD StatusChannel() const;
    int NetworkFlag() const;

    // Progress updates (CDetailProgress.cpp).
    void OnProgressIFStatus(WPARAM source, LPARAM jobId);
    void ProgressTimer();
    // The progress timer's turn of OnTimer: false for other timers.
    bool OnProgressTimer(TraceScope& trace, UINT_PTR timer);
    void StopProgressTimer();

    // Commands of the buttons and the system menu (CDetailCommands.cpp).
    void OnCommand(int id, UINT code) override;
    // The system's own commands go on to the default handling.
    void OnSysCommand(UINT command, int x, int y) override;
    void OnMainButton();
    void OnSubButton();
    // A switch command ("pj", "rs", "pe") queued on the command channel.
    void QueueSwitchCommand(char first, char second);
    void OnStopButton();
    // The job reset (send), then the cancel of the followed job.
    void ResetAndCancelFollowedJob();
    void OnPauseButton();
    void OnCancelButton();
    void OnServiceCall();
    void OnTroubleShoot();
    void OnSupport();
    void StartLauncherPanel();
    void OnVersionDialog();

    // Jobs waiting for the user (CDetailWait.cpp).
    void OnProgressIFWait(LPARAM jobId);
    // Whether a double-sided dialog may run now; may hide the window for it (`hidden`).
    bool MayRunDoubleSided(TraceScope& trace, bool outerPass, bool& hidden);
    WaitDialogRequest WaitRequest(DWORD reason, DWORD jobId);
    // The wait timer's turn of OnTimer: false for other timers.
    bool OnWaitTimer(TraceScope& trace, UINT_PTR timer);
    void StopWaitTimer();

    // Command-channel replies and the printer commands of the window (CDetailReplies.cpp).
    // The cartridges (CDetailInk.cpp): the cartridge information dialog, its icons, the ink monitor.
    void OnChipInfo();
    void UpdateInkInformation(const CPrinterStatus* status);
    void PopupInkMonitor();
    void CloseInkInformation();

    // The ink-order reminder (CDetailInkOrder.cpp): the window start's level initialisation and
    // reset of the user's suppression, and the decision after each status update.
    order::InkOrderPrinter InkOrderIdentity() const;
    void StartInkOrder();
    void PopupInkOrder();

    void OnBdSendRev(WPARAM channelHandle, LPARAM result);
    void OnInkRemainingReply(const CommandItem& item);
    bool SendResetCommand(bool send);
    // Whether the status reply reports the job to reset (`jobId`, `host`) as the one it prints.
    bool StatusReportsJob(TraceScope& trace, DWORD jobId, const HostInfo& host);
    void CancelPrintingData(int type);

    std::wstring OpenName() const { return m_szPrinterName.empty() ? m_szPortName : m_szPrinterName; }

    HWND m_hHelpWnd = nullptr;
    int m_iEndFlag = 0;
    std::unique_ptr<CStatusInfo> m_pStatusInfo;
    std::unique_ptr<CPrinterStatus> m_pPrinterStatus;
    CDialogView m_DialogView;
    std::unique_ptr<CDetailBdStatus> m_pBdStatus;
    std::unique_ptr<CBdApiEx2> m_pCommand;
    std::unique_ptr<CBdApiEx2> m_pInkInfo;
    std::unique_ptr<CBdApiEx2> m_pReset;
    CPopupPlacement m_Placement; // with the pop-up position mode
    bool m_bAutoHide = false;
    bool m_bInMove = false;
    UINT_PTR m_hWaitTimer = 0;
    DWORD m_dwWaitJobId = 0;
    HWND m_hWaitDlg = nullptr;
    CProgressMeter m_ProgressMeter;
    CJobFollower m_Jobs{m_ProgressMeter}; // the current-job snapshot, its cancel flag, the last job
    CWatchDog m_WatchDog;
    HINSTANCE m_hResource = nullptr;
    int m_iDialogType = VIG_DLGTYPE_DETAIL;
    std::vector<BYTE> m_RequestBlock; // a copy: the caller's block is only lent for the call
    bool m_bUseProgressTimer = false;
    UINT_PTR m_hProgressTimer = 0;
    bool m_TimerFlag = false;
    std::wstring m_szUserKey;
    bool m_bUsePort = false;
    std::wstring m_szPrinterName;
    std::wstring m_szModelID;
    std::wstring m_szPortName;
    std::wstring m_szDatFileName;
    std::unique_ptr<CSoundPlayer> m_pSoundPlayer;
    int m_iLastSound = -1;
    std::unique_ptr<InkCompanion> m_pInk = std::make_unique<InkCompanion>();
    CInkInfoDlg* m_pInkInfoDlg = nullptr; // while the cartridge information dialog runs
    CCommErrGrace m_CommErrGrace;
    bool m_bShowedLibraryNotice = false;
    int m_iEnableGetStatusErr = -1;
    bool m_bDispWaitDlg = false;
    bool m_bTroubleBusy = false;
    UniqueBrush m_hHighlightBrush;
    bool m_bOtherInstance = false;
    std::unique_ptr<CInstanceMap> m_pInstanceMap;
    bool m_bEnded = false; // EndProc has run
    CResetRetry m_ResetRetry;
    DWORD m_dwCancelAfterReset = 0; // the job to cancel once the waiting reset went out
    SupportTarget m_Support;
};

} // namespace vig
