#include "ui/CModelessDialog.h"

namespace vig {

namespace {

constexpr int kFailed = -1;

// Disables the owner for one scope and gives it its former state back, also when it was disabled
// already (EndDialog enables the owner whatever it was).
class DisabledOwner {
public:
    explicit DisabledOwner(HWND owner) noexcept : m_Owner(owner)
    {
        if (m_Owner) m_bWasDisabled = m_Owner.Enable(false);
    }
    ~DisabledOwner()
    {
        if (m_Owner) m_Owner.Enable(!m_bWasDisabled);
    }
    DisabledOwner(const DisabledOwner&) = delete;
    DisabledOwner& operator=(const DisabledOwner&) = delete;

private:
    Window m_Owner;
    bool m_bWasDisabled = false;
};

} // namespace

CModelessDialog::CModelessDialog(DialogSource source, HWND owner, HINSTANCE instance) noexcept
    : CDialogBase(L"CModelessDialog::DialogProc", source, owner, instance)
{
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

        result = CWindowBase::Run();
    }
    return result;
}

HWND CModelessDialog::Create()
{
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    if (m_pTemplate) return ::CreateDialogIndirectParamW(m_hInstance, m_pTemplate, m_hWndOwner, &DialogProc, self);
    return ::CreateDialogParamW(m_hInstance, MAKEINTRESOURCEW(m_nTemplateId), m_hWndOwner, &DialogProc, self);
}

void CModelessDialog::End(INT_PTR result, int quitCode) noexcept
{
    if (m_hWnd) ::EndDialog(m_hWnd, result);
    if (m_bRunning) ::PostQuitMessage(quitCode);
}

LRESULT CModelessDialog::OnHandlerFailed(UINT)
{
    End(kFailed, kFailed);
    return TRUE;
}

} // namespace vig
