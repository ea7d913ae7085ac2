#pragma once
// The double-sided printing dialog (template 105, wait reasons 0x2 and 0x4): the printer waits for
// the user to turn the printed sheets over. It stands at the status window's corner, registers
// with the status window (which tells it when the printer goes into error) and drags the hidden
// status window along when moved. Continue ends it with 1; stop cancels the job, whose end then
// ends the dialog with 2.

#include "alert/CPrintWaitDlg.h"
#include "portable/ids/BitmapIds.h"
#include "portable/ids/ControlIds.h"
#include "portable/ids/StringIds.h"
#include "portable/ids/TemplateIds.h"
#include "win/Handles.h"

#include "progress/portable/WaitReasons.h"

namespace vig {

class CDoubleSidesDlg : public CPrintWaitDlg {
public:
    static constexpr DWORD kWaitTurnOver = kWaitDoubleSided;
    static constexpr int kPictureWidth = 418;
    static constexpr int kPictureHeight = 102;
    static constexpr int kRichEditTop = 150;
    static constexpr DWORD kCancelReason = 0xFFFF0000;

    CDoubleSidesDlg(HWND owner, HINSTANCE resources) noexcept;

    // Also marks a double-sided dialog as running in this library for as long as it runs.
    int DoModal(DWORD waitReason, CProgressMeter* meter, int connectionType, const std::wstring& printerName,
                DWORD jobId, bool byPort = false) override;
    // Unregisters from the status window first.
    void EndDialog(int result) override;
    BOOL OnInitDialog() override;
    // Another wait reason while the sheets wait to be turned: hands it on and ends with 2.
    void OnProgressIFWait(WPARAM wParam, LPARAM lParam) override;
    // The dialog's error message by number, its moves; the rest goes to the typed handlers.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Whether a double-sided dialog runs in this library (only one may).
    static bool IsRunning();

    // The control that shows the message: the rich edit control for right-to-left text, else 390.
    HWND MessageControl() const { return m_hMessage; }

protected:
    // Continue and stop.
    void OnCommand(int id, UINT code) override;
    // The message control stands on the button face.
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT message) override;

private:
    void PlaceAtStatusWindow();
    void JudgeRtlRightReading(const std::wstring& message);
    bool CreateRichEdit();
    void SetMessage(const std::wstring& message);
    void FitFrameToText();
    void ShowPicture();
    void OnMove();

    HWND m_hMessage = nullptr;
    bool m_bRichEdit = false;
    bool m_bRegistered = false;
    UniqueModule m_hRichEditLib;
    UniqueBitmap m_hPicture;
};

} // namespace vig
