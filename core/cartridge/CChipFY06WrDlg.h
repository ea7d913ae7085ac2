#pragma once
// The cartridge warnings: a modal dialog from the driver's resource module that lists the cartridges
// whose logo check failed, explains the situation in the module's texts, colours and fonts, and lets
// the user go on printing (1) or cancel the job (2). While it is open it takes over the progress
// meter's notices: a change of the job closes it with 16, and a wait notice goes back to the owner.
// CChipFY06WrDlg is the default warning; CChipFY06WrDlg2 to 4 are the variants of the warning
// families, which differ only in their layout data (cartridge/portable/ChipWarningLayout.h).
//
// Its own virtual operations come after the window base's (destructor, Run, WindowProc, OnCreate,
// PreTranslateMessage, the typed handlers, OnHandlerFailed): DoModal, EndDialog.

#include "cartridge/portable/ChipWarningLayout.h"
#include "ui/CModalDialog.h"
#include "win/Handles.h"

#include <windows.h>

#include <array>
#include <string>

namespace vig {

class CProgressMeter;
class TraceScope;

// The results of a warning.
inline constexpr int kWarningGoOn = 1;
inline constexpr int kWarningCancel = 2;
inline constexpr int kWarningJobChanged = 16;
inline constexpr int kWarningNotShown = -1;

class CChipFY06WrDlg : public CModalDialog {
public:
    // The default warning from template kIddChipWarning of `resources`, owned by `owner`.
    CChipFY06WrDlg(HWND owner, HINSTANCE resources);
    ~CChipFY06WrDlg() override;

    // The inputs, set before DoModal: the status window's meter (or none), the dialog flag (1 offers
    // the help file) and the logo-error flag of each ink position (1 failed).
    void SetProgressMeter(CProgressMeter* meter) noexcept { m_pProgressIF = meter; }
    void SetDialogFlag(int flag) noexcept { m_nDialogFlag = flag; }
    void SetLogoErrors(const std::array<int, kWarningLineCount>& flags) noexcept { m_anLogoError = flags; }

    // Runs the warning: kWarningGoOn, kWarningCancel, kWarningJobChanged, or kWarningNotShown when
    // the template or the module is missing.
    virtual int DoModal();

    // What the warning made of the module, for its callers' checks: the help file it offers (empty
    // when none), the link of the how-to-buy button, the icon's place and size, the cartridge lines.
    const std::wstring& HelpFileName() const noexcept { return m_szHelpFileName; }
    const std::wstring& HowToBuyLink() const noexcept { return m_szHowToBuy; }
    WordPair IconPosition() const noexcept { return m_IconPosition; }
    WordPair IconSize() const noexcept { return m_IconSize; }
    const std::array<std::wstring, kWarningLineCount>& CartridgeLines() const noexcept { return m_aszLines; }
    const ChipWarningLayout& Layout() const noexcept { return m_Layout; }

protected:
    CChipFY06WrDlg(ChipWarningVariant variant, HWND owner, HINSTANCE resources);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInit() override;
    void OnCommand(int id, UINT code) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT message) override;
    void OnClose() override;

    // Gives the meter its notice window back and ends the dialog with `result`.
    virtual void EndDialog(int result);

private:
    // One text block's control record: the colours, the font's attributes and the font made of them.
    struct TextBlock {
        COLORREF crText = 0;
        COLORREF crBack = 0;
        int nPointSize = 0;  // 0: the dialog font's size
        int nWeight = 0;     // 0: the dialog font's weight
        std::wstring szFace; // empty: the dialog font's face
        bool bUnderline = false;
        UniqueFont hFont;
    };

    std::wstring TraceName(const wchar_t* method) const;
    void MakeMsgString();
    void BuildHelpPath();
    void SetControlAttributes();
    void ReadBlockAttributes(int block, TextBlock& record, TraceScope& trace);
    void LoadWarningIcon(bool group);
    void ShowControls();
    void ComeToFront();
    void OnPaint();
    void OnHelpBtn();
    void OnHowToBuyBtn();
    void OnProgressIFStatus(WPARAM wParam, LPARAM lParam);
    void OnProgressIFWait(WPARAM wParam, LPARAM lParam);
    // The block a control shows; -1 for none.
    int BlockOf(HWND control) const;
    std::wstring Text(int id) const;

    const ChipWarningLayout& m_Layout;
    CProgressMeter* m_pProgressIF = nullptr;
    int m_nDialogFlag = 0;
    std::array<int, kWarningLineCount> m_anLogoError{};

    HWND m_hPrevNoticeWnd = nullptr;
    bool m_bNoticesTaken = false;
    bool m_bEnded = false;

    std::array<std::wstring, kWarningBlockCount> m_aszTexts; // texts 1, (none), 3-6
    std::array<std::wstring, kWarningLineCount> m_aszLines;
    std::wstring m_szHelpFileName;
    std::wstring m_szHowToBuy;

    WordPair m_IconPosition = kDefaultIconPosition;
    WordPair m_IconSize = kDefaultIconSize;
    UniqueIcon m_hIcon;
    bool m_bBackground = false;
    COLORREF m_crBackground = 0;
    UniqueBrush m_hBackBrush;
    std::array<TextBlock, kWarningBlockCount> m_aBlocks;
};

} // namespace vig
