#pragma once
// The base of the library's modal dialogs: a dialog created from a template and run by the system's
// own modal loop (the owner is disabled meanwhile), ending with the result given to End. Beside
// CModelessDialog, whose loop is the library's own; both bind, guard and dispatch through the
// window base.

#include "ui/CDialogBase.h"

#include <windows.h>

namespace vig {

class CModalDialog : public CDialogBase {
public:
    // The template `source` of the module `instance`, owned by `owner` (may be null); a template
    // built in memory is kept alive by the caller until Run returns.
    CModalDialog(DialogSource source, HWND owner, HINSTANCE instance) noexcept;

    // Runs the dialog until End: returns End's result; -1 when the dialog cannot be created, is
    // running already or a handler threw.
    int Run() override;

protected:
    // Ends the dialog: Run returns `result`.
    void End(INT_PTR result) noexcept;

    // A handler threw: the dialog ends with -1.
    LRESULT OnHandlerFailed(UINT message) override;
};

} // namespace vig
