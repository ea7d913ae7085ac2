#pragma once
// A small confirmation dialog (template 121): a caption and three lines of text from the resource
// module, OK and Cancel. A text the module lacks makes the dialog answer Cancel.

#include "portable/ids/ControlIds.h"
#include "portable/ids/StringIds.h"
#include "portable/ids/TemplateIds.h"
#include "ui/CModelessDialog.h"

#include <windows.h>

namespace vig {

class CConfirm : public CModelessDialog {
public:
    // The three texts go to the controls of the same numbers.

    CConfirm(HWND owner, HINSTANCE resources) noexcept;

    // IDOK or IDCANCEL.
    int DoModal();

    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL OnInitDialog();
};

} // namespace vig
