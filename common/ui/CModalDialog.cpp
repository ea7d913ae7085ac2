#include "ui/CModalDialog.h"

namespace vig {

namespace {

constexpr int kFailed = -1;

} // namespace

CModalDialog::CModalDialog(DialogSource source, HWND owner, HINSTANCE instance) noexcept
    : CDialogBase(L"CModalDialog::DialogProc", source, owner, instance)
{
}

int CModalDialog::Run()
{
    if (m_hWnd || m_bRunning) return kFailed;
    m_bRunning = true;
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    const INT_PTR result =
        m_pTemplate ? ::DialogBoxIndirectParamW(m_hInstance, m_pTemplate, m_hWndOwner, &DialogProc, self)
                    : ::DialogBoxParamW(m_hInstance, MAKEINTRESOURCEW(m_nTemplateId), m_hWndOwner, &DialogProc, self);
    m_bRunning = false;
    return static_cast<int>(result);
}

void CModalDialog::End(INT_PTR result) noexcept
{
    if (m_hWnd) ::EndDialog(m_hWnd, result);
}

LRESULT CModalDialog::OnHandlerFailed(UINT)
{
    End(kFailed);
    return TRUE;
}

} // namespace vig
