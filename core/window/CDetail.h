#pragma once
// The status window of one printer: the dialog that PrStartView runs on its caller's thread. It owns
// everything the window needs (the status and command channels, the status interpreter, the
// progress meter, the watchdog) and handles what the worker threads post to it.
//
// Its virtual operations follow the dialog base's five: DoModal, OnOK, OnInitDialog.

#include "comm/CBdApiEx2.h"
#include "comm/CDetailBdStatus.h"
#include "progress/CProgressInfo.h"
#include "progress/CProgressMeter.h"
#include "status/CPrinterStatus.h"
#include "status/CStatusInfo.h"
#include "ui/CModelessDialog.h"
#include "win/Handles.h"
#include "window/CDialogView.h"
#include "window/CSoundPlayer.h"
#include "window/CWatchDog.h"
#include "window/InkCompanion.h"
#include "window/SupportTarget.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace vig {

class CInstanceMap;

enum DialogType : int {
    VIG_DLGTYPE_POPUP = 1,
    VIG_DLGTYPE_DETAIL = 2,
    VIG_DLGTYPE_PROGRESS = 3,
    VIG_DLGTYPE_HIDEPROGRESS = 4,
};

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

    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int DialogType() const { return m_iDialogType; }

    // The dialog type the status and the job situation call for (1 to 4), or 0 when the window is to
    // close; switches the views to it. Also run after each progress update.
    int CheckDialogCondition(const CPrinterStatus* status, const CProgressInfo* job);

private:
    // OnInitDialog's steps that may close the window: false closes it.
    bool ClaimInstanceSlot();
    bool CreateChannels();
    bool StartChannels();
    void SetUpSystemMenu();
    void SetUpCaption();
    void OnSize(WPARAM kind);
    void ReadMonitoringIntervals();
    void ApplyFirstType();

    // Closing: EndProc, then the dialog ends with `result` and the loop with `quitCode`.
    void Close(INT_PTR result, int quitCode);
    void EndProc();
    bool InitializeViews();

    // A worker thread's result (1 watchdog, 2 device ID, 3 status channel, 4 status): the new status,
    // the layout it calls for (or the end of the window), the views and the sound.
    void UpdateStatus(int reason, int result);
    void StatusProc(int reason, int result);
    // 1 when the stored reply became the shown record, else the error.
    int GetStatus(int result);
    bool SetDefStatus();
    // A record for a failed result: 16, 22, 59, 21, or 1000 while the comm-error grace runs.
    void SetErrorStatus(int result);
    void ShowLibraryNotices();
    // Replaces the shown record (and deletes the previous one); a null record keeps it.
    void ReplaceStatus(CPrinterStatus* status);
    // Hands the shown record and the job snapshot to the views.
    void ShowStatus();
    // Plays the record's sound once per new sound number, while the printing side is active.
    void SetSoundStatus(const CPrinterStatus* status);
    // Whether the user's notice settings count the record's notice as an error.
    bool IsErrorStatus(const CPrinterStatus& status) const;
    // The reset channel is an open network channel that takes the reset command.
    bool ResetChannelTakesReset() const;
    void EndCommErrGrace();
    void OnProgressIFStatus(WPARAM source, LPARAM jobId);
    void ProgressTimer();
    CPrinterStatus* ForcedStatus(int statusNumber);
    // The status channel's current channel, or the library's first status channel.
    DWORD StatusChannel() const;
    int NetworkFlag() const;

    // Commands of the buttons and the system menu (CDetailCommands.cpp).
    void OnCommand(int id);
    void OnSysCommand(WPARAM id);
    void OnMainButton();
    void OnSubButton();
    // A switch command ("pj", "rs", "pe") queued on the command channel.
    void QueueSwitchCommand(char first, char second);
    // Cancels the job of the snapshot (reason 0x10000); with `evenInvalid` also a snapshot that no
    // longer counts as valid.
    void CancelFollowedJob(bool evenInvalid = false);
    void OnStopButton();
    void OnPauseButton();
    void OnCancelButton();
    void OnServiceCall();
    void OnTroubleShoot();
    void OnSupport();
    void StartLauncherPanel();
    void OnVersionDialog();
    // Jobs waiting for the user (CDetailWait.cpp).
    void OnProgressIFWait(LPARAM jobId);
    // Command-channel replies and the printer commands of the window (CDetailReplies.cpp).
    void OnBdSendRev(WPARAM channelHandle, LPARAM result);
    void OnInkRemainingReply(const CommandItem& item);
    void OnResetReply(const CommandItem& item, LPARAM result);
    bool SendResetCommand(bool send);
    // The round's command once more.
    void RepeatResetCommand();
    void CancelPrintingData(int type);

    void OnCopyData(const COPYDATASTRUCT* copy);
    void HandleRequest(const BYTE* block, std::size_t size);
    void OnUserDetail();
    void OnTimer(UINT_PTR timer);
    void PlaceWindow();
    void SavePopupPosition();
    bool OnCtlColor(HDC dc, HWND control, INT_PTR& brush);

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
    bool m_bPopupPosMode = false;
    bool m_bAutoHide = false;
    bool m_bInMove = false;
    UINT_PTR m_hWaitTimer = 0;
    DWORD m_dwWaitJobId = 0;
    HWND m_hWaitDlg = nullptr;
    CProgressMeter m_ProgressMeter;
    CProgressInfo m_ProgressInfo;
    bool m_bProgressChanged = false;
    bool m_bJobCancelArmed = false;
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
    int m_iCommErrDisableTime = 0;
    UINT_PTR m_hCommErrTimer = 0;
    bool m_bCommErrOver = true;
    bool m_bShowedLibraryNotice = false;
    int m_iEnableGetStatusErr = -1;
    bool m_bDispWaitDlg = false;
    DWORD m_dwLastJobId = 0; // the last followed job
    bool m_bTroubleBusy = false;
    UniqueBrush m_hHighlightBrush;
    bool m_bOtherInstance = false;
    std::unique_ptr<CInstanceMap> m_pInstanceMap;
    bool m_bEnded = false; // EndProc has run
    int m_iResetRetry = 0;  // reset commands sent in the current round
    // The round's job and host name: a retry asks again for the same job, even when the window has
    // let go of it meanwhile (a stop cancels the job right after the first command).
    DWORD m_dwResetJobId = 0;
    BYTE m_byResetNameType = 0;
    std::vector<BYTE> m_ResetName;
    UINT_PTR m_hResetTimer = 0; // the next reset command waits on it
    SupportTarget m_Support;
};

} // namespace vig
