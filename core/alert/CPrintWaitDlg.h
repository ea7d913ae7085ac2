#pragma once
// The base of the dialogs that open while a print job waits for the user at the printer. A dialog
// takes over the progress meter's notices while it runs, may follow the printer's status on a
// one-pass status channel of its own, and ends with 1 (the condition is solved or no dialog was
// needed: the status window clears the wait reason) or 2 (the job was stopped or moved on: the
// reason stays).
//
// Its own virtual operations come after the window base's (destructor, Run, WindowProc, OnCreate,
// PreTranslateMessage, the typed handlers, OnHandlerFailed): ReleaseChannel, DoModal, EndDialog,
// OnInitDialog, OnProgressIFStatus, OnProgressIFWait, OnResultBDStChannel, OnResultBDStatus.

#include "comm/CBdStatChannel.h"
#include "status/CStatusInfo.h"
#include "ui/CModelessDialog.h"

#include <windows.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace vig {

class CPrinterStatus;
class CProgressMeter;

// A wait dialog's results.
inline constexpr int kWaitDialogSolved = 1;
inline constexpr int kWaitDialogStopped = 2;

class CPrintWaitDlg : public CModelessDialog {
public:
    // What a dialog needs and how it logs its start; the derived dialogs fill it in.
    struct Traits {
        const wchar_t* className = L"CPrintWaitDlg";
        bool watchesStatus = false; // follows the printer on its own status channel (needs the printer name)
        bool logsWaitType = false;  // "dwWaitType = %x\n" at the start
        bool meterWithPrefix = false; // "pProgressIF = %#x\n" in place of "%x"
    };

    // Template `templateId` of `resources`, owned by the status window `owner`.
    CPrintWaitDlg(UINT templateId, HWND owner, HINSTANCE resources, const Traits& traits) noexcept;
    ~CPrintWaitDlg() override;

    virtual void ReleaseChannel();
    // Runs the dialog for a job that waits for `waitReason`: 1 or 2 (see above). `printerName` is the
    // port name when `byPort` is set; `connectionType` is the status channel's mode word (its 0x8000
    // bit tells a network printer). Without what the dialog needs it answers 1 at once.
    virtual int DoModal(DWORD waitReason, CProgressMeter* meter, int connectionType, const std::wstring& printerName,
                        DWORD jobId, bool byPort = false);
    // Gives the meter its notice window back, stops the status channel and ends Run with `result`.
    virtual void EndDialog(int result);
    // Takes over the meter's notices; ends with 1 when the job waits no longer or the status
    // channel cannot start. False when the dialog ended here.
    virtual BOOL OnInitDialog();
    // The job moved on: ends with 2.
    virtual void OnProgressIFStatus(WPARAM wParam, LPARAM lParam);
    // Another wait reason: hands it to the status window and ends with 1.
    virtual void OnProgressIFWait(WPARAM wParam, LPARAM lParam);
    // The status channel did not open: ends with 1.
    virtual void OnResultBDStChannel(WPARAM wParam, LPARAM lParam);
    // A status reply arrived on the dialog's channel. Nothing here.
    virtual void OnResultBDStatus(WPARAM wParam, LPARAM lParam);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DWORD WaitReason() const { return m_dwWaitReason; }
    bool IsShown() const { return m_bShown; }
    bool HasEnded() const { return m_bEnded; }

protected:
    // Asks the status channel for one more status (after EndStatusThread, a one-pass thread must be
    // joined before it starts again); false when it cannot start.
    bool StartStatusPass();
    // The status record of the channel's last reply, made as the status window makes its records;
    // null when the reply gives none.
    std::unique_ptr<CPrinterStatus> StatusFromLastReply();
    // To the front (top-most and back when the dialog cannot take the foreground), shown, with the
    // focus on `focusId` (0: none). Sets the shown flag.
    void ComeToFront(int focusId);
    // Greys the given buttons.
    void GreyButtons(std::initializer_list<int> ids) const;
    // Cancels the followed job with `reason` through the meter.
    void CancelJob(DWORD reason) const;
    // The resume and stop buttons of the stacker and scrape dialogs: both greyed; resume ends with 1,
    // stop cancels the job with `cancelReason` and ends with 2. False for any other command.
    bool OnResumeOrStop(int id, UINT code, int resumeId, int stopId, DWORD cancelReason);
    // Each method's trace name: the class name, "::" and `method`.
    std::wstring TraceName(const wchar_t* method) const;

    const Traits m_Traits;
    HWND m_hWndStatus = nullptr; // the status window
    DWORD m_dwWaitReason = 0;
    CProgressMeter* m_pProgressIFTask = nullptr;
    int m_uBDNTType = 0;
    std::wstring m_szPrinterName;
    bool m_bByPort = false;
    DWORD m_dwJobId = 0;
    bool m_bWatching = false;
    std::unique_ptr<CBdStatChannel> m_pStatChannel;
    HWND m_hPrevNoticeWnd = nullptr;
    bool m_bNoticesTaken = false;
    CStatusInfo m_StatusInfo{nullptr};
    bool m_bShown = false;

private:
    bool m_bEnded = false;
};

} // namespace vig
