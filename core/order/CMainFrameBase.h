#pragma once
// The package pop-up's shared part: a small window about one ink that runs low or has ended, with
// the picture of its cartridge package from the driver's bitmap module, a print button, a close
// button and a check box that stops further notices for the ink. It draws the picture, closes
// (writing "IsPopup" when the box is ticked) and prints the picture on the printer. CMainFrame and
// CMainFrame2 are its two versions. These are the library's classes: the tray program's main window
// of the same name is another class in another namespace.
//
// Virtual operations after the modeless dialog base's: OnInitDialog, OnPaint, OnOK, OnCancel,
// OnPrintImage, OnOpenUrl (the typed OnDrawItem of the window base draws the picture).

#include "order/PackagePopupTexts.h"
#include "ui/CModelessDialog.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace vig::order {

class CMainFrameBase : public CModelessDialog {
public:
    // Quit codes of the window's loop.
    static constexpr int kClosed = 1;
    static constexpr int kStartFailed = 2;

    CMainFrameBase(UINT templateId, HINSTANCE resources, PackagePopupTexts texts) noexcept;

    // The picture's bitmap and where it was drawn last (inside the picture control).
    std::uint16_t BitmapId() const noexcept { return m_wBitmapId; }
    POINT DrawnOrigin() const noexcept { return {m_iOriginX, m_iOriginY}; }
    const PackagePopupTexts& Texts() const noexcept { return m_Texts; }

protected:
    // WM_INITDIALOG goes to OnInitDialog.
    BOOL OnInit() override;
    // Print, close, shop; the dialog's OK and Cancel.
    void OnCommand(int id, UINT code) override;
    // The picture control (31143) only, and only when a picture was chosen.
    void OnDrawItem(int id, const DRAWITEMSTRUCT& item) override;

    // 1 ready, 0 the window was ended.
    virtual BOOL OnInitDialog();
    // Nothing to paint beyond the controls.
    virtual void OnPaint();
    // Writes "IsPopup" = 1 when the box is ticked, ends the window with IDOK and quit code 1.
    virtual void OnOK();
    // The same as OnOK.
    virtual void OnCancel();
    // The print button: the versions confirm first.
    virtual void OnPrintImage();
    // The shop button (version 2).
    virtual void OnOpenUrl();

    // The handles of the print and close buttons, the check box and the shop button (null in a
    // template without it).
    void TakeControls() noexcept;
    // The rest of the window's start once the picture is chosen (`chosen`): the captions of the
    // window and its controls (the shop button's `withShop`), and the print button disabled for an
    // ended ink. 1 ready; 0 when the picture was not chosen or a string is missing: the window was
    // ended with IDCANCEL and quit code 2.
    BOOL FinishStart(bool chosen, bool withShop);
    // Asks for confirmation (template 121, owned by the pop-up) with the buttons disabled meanwhile,
    // and prints on IDOK.
    void ConfirmAndPrint();
    // Prints the picture on the printer.
    void OnPrintImageType1_2();

    PackagePopupTexts m_Texts;
    std::uint16_t m_wBitmapId = 0; // 0: none
    int m_iOriginX = 0;
    int m_iOriginY = 0;
    HWND m_hPrintButton = nullptr;
    HWND m_hCloseButton = nullptr;
    HWND m_hCheckBox = nullptr;
    HWND m_hShopButton = nullptr; // version 2

private:
    // The captions of the window and its controls; false when a string is missing.
    bool SetControlTexts(bool withShop);
    void EnableButtons(bool enable) const noexcept;
};

// A copy of bitmap resource `id` of `module`: resource memory is read-only, and the drawing writes
// into the header. Empty when missing.
std::vector<unsigned char> CopyBitmapResource(HMODULE module, std::uint16_t id);

} // namespace vig::order
