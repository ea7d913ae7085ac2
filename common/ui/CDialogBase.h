#pragma once
// What the library's dialogs are made from: a template (by number in a module, or built in memory),
// the owner and the module, and whether the dialog runs. CModalDialog runs it in the system's own
// modal loop, CModelessDialog in the library's; both bind, guard and dispatch through the window
// base. Adds no virtual operation.

#include "ui/CWindowBase.h"
#include "win/Window.h"

#include <windows.h>

namespace vig {

// A dialog's template: its number in the dialog's module, or one built in memory, which the caller
// keeps alive until the dialog has run. Made from either without a cast, as the dialogs are.
struct DialogSource {
    DialogSource(UINT templateId) noexcept : id(templateId) {} // NOLINT(google-explicit-constructor)
    DialogSource(const DLGTEMPLATE* dialogTemplate) noexcept
        : built(dialogTemplate) {} // NOLINT(google-explicit-constructor)

    UINT id = 0;
    const DLGTEMPLATE* built = nullptr;
};

class CDialogBase : public CWindowBase {
public:
    // Named apart from ::GetWindow, which derived dialogs call too.
    Window DialogWindow() const noexcept { return Window(m_hWnd); }

protected:
    // The template `source` of the module `instance`, owned by `owner` (may be null); `traceName`
    // names the dialog procedure in the trace line of a failed handler.
    CDialogBase(const wchar_t* traceName, DialogSource source, HWND owner, HINSTANCE instance) noexcept;

    UINT m_nTemplateId = 0;
    const DLGTEMPLATE* m_pTemplate = nullptr; // used in place of m_nTemplateId when set
    HWND m_hWndOwner = nullptr;
    HINSTANCE m_hInstance = nullptr;
    bool m_bRunning = false;
};

} // namespace vig
