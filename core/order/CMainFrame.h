#pragma once
// The package pop-up's first version (template 120): the picture chosen by the ink's colour code,
// print, close and the check box.

#include "order/CMainFrameBase.h"

namespace vig::order {

class CMainFrame : public CMainFrameBase {
public:
    CMainFrame(HINSTANCE resources, PackagePopupTexts texts) noexcept;

    // Fetches the control handles.
    void OnCreate() override;
    BOOL OnInitDialog() override;

    // The picture by the ink's "Color"; false when the ink's key cannot be opened.
    bool SelectInkInfo();

protected:
    void OnPrintImage() override;
};

} // namespace vig::order
