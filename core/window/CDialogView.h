#pragma once
// The status window's six views in stacking order: status, progress, support, ink tank, button and
// tip. The composite switches them on and off for each dialog type, stacks the visible ones, sizes
// the window to fit, sets its title and hands every view each new status and job snapshot.

#include "portable/ids/StringIds.h"
#include "window/CButtonView.h"
#include "window/CDialogViewBase.h"
#include "window/CInkTankView.h"
#include "window/CProgressView.h"
#include "window/CStatusView.h"
#include "window/CSupportView.h"
#include "window/CTipView.h"

#include <windows.h>

#include <array>
#include <string>

namespace vig {

class CPrinterStatus;
class CProgressInfo;

// What the composite needs to know about the printer besides the view names.
struct DialogViewNames {
    ViewNames view;            // data-file name and model
    std::wstring szPrinterName;
    std::wstring szPortName;
    std::wstring szUserKey;    // the printer's key under HKEY_CURRENT_USER ("DisplayTips")
};

class CDialogView {
public:
    CDialogView();
    ~CDialogView();
    CDialogView(const CDialogView&) = delete;
    CDialogView& operator=(const CDialogView&) = delete;

    // Initialises the six views in order; false when one of them fails.
    bool Initialize(HWND dialog, HINSTANCE resources, const DialogViewNames& names);
    // Lets every view free its timers and classes; the window is closing.
    void Release();

    // Hands the record and the job snapshot (either may be null) to every view, then updates the
    // title of a minimized progress window and the button pair of types 1 and 2.
    void SetViewStatus(const CPrinterStatus* status, const CProgressInfo* job);
    // Switches to `type` (1 to 4) and returns the previous type; the same type (or one outside 1 to
    // 4) changes nothing.
    int ChangeDialogType(int type);
    int DialogType() const { return m_iDialogType; }
    // Restacks the shown views and resizes the window to fit.
    void ChangeDialogSize();
    // Brings the window up as the current type requires (only while visible).
    void ShowForType();
    // While not visible, bringing the window up is suppressed.
    void SetVisible(bool visible) { m_bVisible = visible; }
    bool IsVisible() const { return m_bVisible; }
    // Sets the window's title for the current type.
    void SetTitle();
    std::wstring Title() const;

    // Set by the window at start: an .HTM handler is registered; a support target exists; the driver
    // offers ink ordering (shows the ink-order buttons).
    void SetSupportFlags(bool htmHandler, bool supportTarget);
    void SetInkOrderOffered(bool offered);
    // The open ink information dialog (null: none); switching to any type but 2 closes it.
    void SetInkInformationDialog(HWND dialog) { m_hInkDialog = dialog; }

    // Greys the progress view's stop or pause button, leaving it shown.
    void DisableStop();
    void DisablePause();

    // The tips button: folds or unfolds the tips, restacks, stores "DisplayTips" and keeps the
    // window on screen.
    void OnTipBtn();
    // The help button of the current tip; an HTML help window opened for it goes to *helpWindow.
    void OnTipHelp(HWND* helpWindow);
    // Tests name the help file instead of the printer driver (empty: the driver's).
    void SetHelpFileForTest(const std::wstring& helpFile) { m_szHelpFileForTest = helpFile; }

    // WM_DRAWITEM, offered to every view; true when one drew it.
    bool OnDrawItem(int controlId, const DRAWITEMSTRUCT* draw);

    int MainButton() const { return m_iMainButton; }
    int SubButton() const { return m_iSubButton; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

    CStatusView& StatusView() { return m_StatusView; }
    CProgressView& ProgressView() { return m_ProgressView; }
    CSupportView& SupportView() { return m_SupportView; }
    CInkTankView& InkTankView() { return m_InkTankView; }
    CButtonView& ButtonView() { return m_ButtonView; }
    CTipView& TipView() { return m_TipView; }

private:
    std::array<CDialogViewBase*, 6> Views();
    void EnableClose(bool enable) const;
    void ApplyButtonsOfType(bool followStatus);

    CStatusView m_StatusView;
    CProgressView m_ProgressView;
    CSupportView m_SupportView;
    CInkTankView m_InkTankView;
    CButtonView m_ButtonView;
    CTipView m_TipView;
    HWND m_hDialog = nullptr;
    HINSTANCE m_hResources = nullptr;
    HWND m_hInkDialog = nullptr;
    bool m_bVisible = true;
    int m_iDialogType = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_iMainButton = kButtonClose;
    int m_iSubButton = 0;
    bool m_bHtmHandler = false;
    bool m_bSupportTarget = false;
    DialogViewNames m_Names;
    std::wstring m_szHelpFileForTest;
};

} // namespace vig
