#pragma once
// The cartridge information dialog (template 106 of the driver's resource module), opened from the
// status window's cartridge-information button: for each of the six ink positions it reads the
// cartridge's chip over the command channel, one position after the other, and shows its production
// date, cartridge name, cartridge number and a genuine verdict beside the ink's icon. The command
// channel is the dialog's own and is held only while the dialog runs.

#include "cartridge/portable/ChipEntry.h"
#include "ui/CModalDialog.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace vig {

class CBdApiEx2;

using InkInfoCodes = std::array<std::uint16_t, kInkPositions>;

class CInkInfoDlg : public CModalDialog {
public:
    // The end code of a dialog that was closed.
    static constexpr int kClosed = 2;
    // The logo result that leaves the verdict to the chips' own logo texts.
    static constexpr std::int64_t kNoLogoResult = -1;

    CInkInfoDlg(HWND owner, HINSTANCE resources);
    ~CInkInfoDlg() override;

    // Runs the dialog for the printer: kClosed once closed, -1 when it could not be shown.
    int DoModal(const std::wstring& printerName, const std::wstring& datFileName, const InkInfoCodes& inkCodes);
    // With the status reply's logo check result for the verdicts.
    int DoModal(const std::wstring& printerName, const std::wstring& datFileName, const InkInfoCodes& inkCodes,
                std::int64_t logoResult);

    // New ink codes from the status window's latest status (none: the icons are cleared).
    void SetInkCodes(const InkInfoCodes* inkCodes);
    // Called with the dialog's window once it is shown.
    void SetOnShown(std::function<void(HWND)> onShown) { m_OnShown = std::move(onShown); }
    // Ends a running dialog as closing it does.
    void CloseDialog();
    HWND Window() const noexcept { return m_hWnd; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInit() override;
    void OnCommand(int id, UINT code) override;
    void OnClose() override;

private:
    enum RequestState { kIdle = 0, kWaiting = 1, kFinished = 2 };

    bool OpenCommandChannel();
    void SetIcons();
    void OnBdSendRev(WPARAM channelHandle, LPARAM size);
    void SendRequest();
    void ShowUnknown(int position);
    void FillRow(int position);
    void EndDialog();

    std::wstring m_szPrinterName;
    std::wstring m_szDatFileName;
    std::int64_t m_iLogoResult = kNoLogoResult;
    InkInfoCodes m_wInkCodes{};
    bool m_bHasInkCodes = true;
    std::unique_ptr<CBdApiEx2> m_pCommand;
    int m_iState = kIdle;
    int m_iPosition = 0;
    ChipEntries m_Entries{};
    bool m_bIconsSet = false;
    std::function<void(HWND)> m_OnShown;
};

} // namespace vig
