#include "ui/CModelessDialog.h"

#include "ui/DialogFont.h"
#include "ui/HandlerGuard.h"

namespace vig {

namespace {

constexpr int kFailed = -1;

// Disables the owner for one scope and gives it its former state back, also when it was disabled
// already (EndDialog enables the owner whatever it was).
class DisabledOwner {
public:
    explicit DisabledOwner(HWND owner) noexcept : m_owner(owner)
    {
        if (m_owner) m_bWasDisabled = m_owner.Enable(false);
    }
    ~DisabledOwner()
    {
        if (m_owner) m_owner.Enable(!m_bWasDisabled);
    }
    DisabledOwner(const DisabledOwner&) = delete;
    DisabledOwner& operator=(const DisabledOwner&) = delete;

private:
    Window m_owner;
    bool m_bWasDisabled = false;
};

} // namespace

CModelessDialog::CModelessDialog(UINT templateId, HWND owner, HINSTANCE instance) noexcept
    : m_nTemplateId(templateId), m_hWndOwner(owner), m_hInstance(instance)
{
}

CModelessDialog::CModelessDialog(const DLGTEMPLATE* dialogTemplate, HWND owner, HINSTANCE instance) noexcept
    : m_hWndOwner(owner), m_hInstance(instance), m_pTemplate(dialogTemplate)
{
}

CModelessDialog::~CModelessDialog()
{
    // Only when Run was left by an exception of a derived class: the window must not call back into
    // an object that is gone.
    if (m_hWnd) {
        ::SetWindowLongPtrW(m_hWnd, DWLP_USER, 0);
        ::DestroyWindow(m_hWnd);
    }
}

int CModelessDialog::Run()
{
    if (m_hWnd || m_bRunning) return kFailed;
    int result = kFailed;
    {
        // Declared first, so the owner is enabled again before the dialog goes and can take the
        // activation back.
        DisabledOwner owner(m_hWndOwner);
        struct Cleanup {
            CModelessDialog& dialog;
            ~Cleanup()
            {
                dialog.m_bRunning = false;
                if (dialog.m_hWnd) ::DestroyWindow(dialog.m_hWnd); // WM_NCDESTROY clears m_hWnd
            }
        } cleanup{*this};
        // Running from here on: a dialog that ends in WM_INITDIALOG leaves its quit message for the loop.
        m_bRunning = true;
        if (!Create()) return kFailed;

        MSG msg{};
        for (;;) {
            const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
            if (got == 0) {
                result = static_cast<int>(msg.wParam);
                break;
            }
            if (got == -1) break;
            if (PreTranslateMessage(msg)) continue;
            if (m_hWnd && ::IsDialogMessageW(m_hWnd, &msg)) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return result;
}

HWND CModelessDialog::Create()
{
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    if (m_pTemplate)
        return ::CreateDialogIndirectParamW(m_hInstance, m_pTemplate, m_hWndOwner, &DialogProc, self);
    return ::CreateDialogParamW(m_hInstance, MAKEINTRESOURCEW(m_nTemplateId), m_hWndOwner, &DialogProc, self);
}

INT_PTR CModelessDialog::WindowProc(UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

void CModelessDialog::OnCreate() {}

bool CModelessDialog::PreTranslateMessage(MSG&) { return false; }

void CModelessDialog::End(INT_PTR result, int quitCode) noexcept
{
    if (m_hWnd) ::EndDialog(m_hWnd, result);
    if (m_bRunning) ::PostQuitMessage(quitCode);
}

INT_PTR CALLBACK CModelessDialog::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CModelessDialog* self = nullptr;
    if (message == WM_INITDIALOG) {
        // Messages before this one (WM_SETFONT, the frame's creation) reach no object.
        self = reinterpret_cast<CModelessDialog*>(lParam);
        if (!self) return FALSE;
        ::SetWindowLongPtrW(hWnd, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
        self->m_hWnd = hWnd;
    } else {
        self = reinterpret_cast<CModelessDialog*>(::GetWindowLongPtrW(hWnd, DWLP_USER));
        if (!self) return FALSE;
    }

    INT_PTR handled = FALSE;
    const bool ran = RunGuarded(L"CModelessDialog::DialogProc", message, [&] {
        if (message == WM_INITDIALOG) {
            ApplySharedDialogFont(hWnd);
            Window(hWnd).CentreOnScreen();
            self->OnCreate();
        }
        handled = self->WindowProc(message, wParam, lParam);
    });
    if (!ran) {
        self->End(kFailed, kFailed);
        handled = TRUE;
    }

    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hWnd, DWLP_USER, 0);
        self->m_hWnd = nullptr;
    }
    return handled;
}

} // namespace vig
