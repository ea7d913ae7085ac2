#pragma once
// The base of the library's modeless dialogs: a dialog created from a template, run with its own
// message loop on the caller's thread while its owner is disabled, as a modal dialog would be, but
// with the loop in the library's hands (PreTranslateMessage, worker-thread messages, the quit value
// as result). CModalDialog is the one for dialogs that the system's own modal loop runs.
//
// The virtual operations are the window base's (destructor, Run, WindowProc, OnCreate,
// PreTranslateMessage, the typed handlers, OnHandlerFailed); derived dialogs append theirs after them.

#include "ui/CDialogBase.h"

#include <windows.h>

namespace vig {

class CModelessDialog : public CDialogBase {
public:
    // The template `source` of the module `instance`, owned by `owner` (may be null); a template
    // built in memory is kept alive by the caller until Run returns.
    CModelessDialog(DialogSource source, HWND owner, HINSTANCE instance) noexcept;
    // Disables the owner, creates the dialog and dispatches this thread's messages until a quit
    // message comes: returns its value; -1 when the dialog cannot be created or is already running.
    // The owner gets its former state back and the dialog window is destroyed before Run returns.
    // PreTranslateMessage sees each message of the thread first; true keeps it from dialog keys and
    // dispatch. WindowProc answers as a dialog procedure does; OnCreate runs on WM_INITDIALOG once
    // the window is known, before WindowProc sees the message.
    int Run() override;

protected:
    // Ends the dialog with `result` and ends Run with `quitCode`. Outside Run only the dialog ends: a
    // quit message then would end the caller's own loop instead.
    void End(INT_PTR result, int quitCode) noexcept;

    // A handler threw: the dialog ends with -1, and Run with -1.
    LRESULT OnHandlerFailed(UINT message) override;

private:
    HWND Create();
};

} // namespace vig
