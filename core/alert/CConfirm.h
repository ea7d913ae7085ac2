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

protected:
    // The texts; a missing one ends the dialog with IDCANCEL.
    BOOL OnInit() override;
    // OK and Cancel end it with their own number.
    void OnCommand(int id, UINT code) override;
};

} // namespace vig
