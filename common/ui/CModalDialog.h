#pragma once
// The base of the library's modal dialogs: a dialog created from a template and run by the system's
// own modal loop (the owner is disabled meanwhile), ending with the result given to End. Beside
// CModelessDialog, whose loop is the library's own; both bind, guard and dispatch through the
// window base.

#include "ui/CWindowBase.h"
#include "win/Window.h"

#include <windows.h>

namespace vig {

class CModalDialog : public CWindowBase {
public:
    // Template `templateId` of the module `instance`, owned by `owner` (may be null).
    CModalDialog(UINT templateId, HWND owner, HINSTANCE instance) noexcept;
    // A template built in memory; the caller keeps it alive until Run returns.
    CModalDialog(const DLGTEMPLATE* dialogTemplate, HWND owner, HINSTANCE instance) noexcept;

    // Runs the dialog until End: returns End's result; -1 when the dialog cannot be created, is
    // running already or a handler threw.
    int Run() override;

    // Named apart from ::GetWindow, which derived dialogs call too.
    Window DialogWindow() const noexcept { return Window(m_hWnd); }

protected:
    // Ends the dialog: Run returns `result`.
    void End(INT_PTR result) noexcept;

    // A handler threw: the dialog ends with -1.
    LRESULT OnHandlerFailed(UINT message) override;

    UINT m_nTemplateId = 0;
    HWND m_hWndOwner = nullptr;
    HINSTANCE m_hInstance = nullptr;

private:
    const DLGTEMPLATE* m_pTemplate = nullptr;
    bool m_bRunning = false;
};

} // namespace vig
