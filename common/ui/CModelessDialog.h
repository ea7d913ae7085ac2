#pragma once
// The base of the library's dialogs: a dialog created from a template, run with its own message loop
// on the caller's thread while its owner is disabled, as a modal dialog would be, but with the loop
// in the library's hands (PreTranslateMessage, worker-thread messages, the quit value as result).
//
// The virtual operations keep this order; derived dialogs append theirs after the five:
//   destructor, Run, WindowProc, OnCreate, PreTranslateMessage.

#include "win/Window.h"

#include <windows.h>

namespace vig {

class CModelessDialog {
public:
    // Template `templateId` of the module `instance`, owned by `owner` (may be null).
    CModelessDialog(UINT templateId, HWND owner, HINSTANCE instance) noexcept;
    // A template built in memory; the caller keeps it alive until Run returns.
    CModelessDialog(const DLGTEMPLATE* dialogTemplate, HWND owner, HINSTANCE instance) noexcept;
    CModelessDialog(const CModelessDialog&) = delete;
    CModelessDialog& operator=(const CModelessDialog&) = delete;

    virtual ~CModelessDialog();

    // Disables the owner, creates the dialog and dispatches this thread's messages until a quit
    // message comes: returns its value; -1 when the dialog cannot be created or is already running.
    // The owner gets its former state back and the dialog window is destroyed before Run returns.
    virtual int Run();

    // Per-message dispatch, as a dialog procedure answers: TRUE when the message was handled. The
    // base handles nothing; for WM_INITDIALOG it answers TRUE (the system sets the default focus).
    virtual INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Called on WM_INITDIALOG once the window is known, before WindowProc sees the message. Empty here.
    virtual void OnCreate();

    // Sees each message of the thread first; true keeps it from dialog keys and dispatch.
    virtual bool PreTranslateMessage(MSG& msg);

    HWND Handle() const noexcept { return m_hWnd; }
    // Named apart from ::GetWindow, which derived dialogs call too.
    Window DialogWindow() const noexcept { return Window(m_hWnd); }

protected:
    // Ends the dialog with `result` and ends Run with `quitCode`. Outside Run only the dialog ends: a
    // quit message then would end the caller's own loop instead.
    void End(INT_PTR result, int quitCode) noexcept;

    UINT m_nTemplateId = 0;
    HWND m_hWndOwner = nullptr;
    HINSTANCE m_hInstance = nullptr;
    HWND m_hWnd = nullptr; // from WM_INITDIALOG until the window is destroyed

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND Create();

    const DLGTEMPLATE* m_pTemplate = nullptr;
    bool m_bRunning = false;
};

} // namespace vig
