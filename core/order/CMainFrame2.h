#pragma once
// The package pop-up's second version (template 129): the picture and colour name from the
// resource module's ink table, and a button that opens the ink shop's page for the cartridge.

#include "order/CMainFrameBase.h"

namespace vig::order {

class CMainFrame2 : public CMainFrameBase {
public:
    CMainFrame2(HINSTANCE resources, PackagePopupTexts texts) noexcept;

    // Fetches the control handles.
    void OnCreate() override;
    BOOL OnInitDialog() override;

    // The picture and colour name from the ink table; false when the ink's key or the table cannot be
    // read.
    bool SelectInkInfo();

protected:
    void OnPrintImage() override;
    // Opens the shop page (a web address only) through the shell.
    void OnOpenUrl() override;
};

} // namespace vig::order
