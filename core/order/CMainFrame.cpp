#include "order/CMainFrame.h"

#include "order/portable/PackageInkChoice.h"
#include "order/portable/PerInkNames.h"
#include "portable/ids/ControlIds.h"
#include "portable/ids/TemplateIds.h"
#include "registry/RegistryKey.h"
#include "trace/TraceScope.h"

#include <utility>

namespace vig::order {

CMainFrame::CMainFrame(HINSTANCE resources, PackagePopupTexts texts) noexcept
    : CMainFrameBase(kIddPackagePopup, resources, std::move(texts))
{
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CMainFrameBase::WindowProc(message, wParam, lParam);
}

void CMainFrame::OnCreate()
{
    m_hPrintButton = ::GetDlgItem(m_hWnd, kIdcPackagePrint);
    m_hCloseButton = ::GetDlgItem(m_hWnd, kIdcPackageClose);
    m_hCheckBox = ::GetDlgItem(m_hWnd, kIdcPackageNoMoreNotice);
}

BOOL CMainFrame::OnInitDialog()
{
    TraceScope trace(L"CMainFrame::OnInitDialog() : start");
    if (!SelectInkInfo() || !SetControlTexts(false)) {
        EndFromStart();
        return FALSE;
    }
    if (IsEndState(m_Texts.stateText) && m_hPrintButton) ::EnableWindow(m_hPrintButton, FALSE);
    return TRUE;
}

bool CMainFrame::SelectInkInfo()
{
    TraceScope trace(L"CMainFrame::SelectInkInfo() : start");
    RegistryKey key(HKEY_CURRENT_USER, PerInkKeyPath(m_Texts.printerKeyPath, m_Texts.inkNumber), KEY_READ);
    if (!key.Open()) return false;
    const std::wstring colour = key.ReadString(L"Color", L"BK");
    bool known = false;
    m_wBitmapId = PlainPackageBitmap(colour, known);
    if (!known) trace.Print(L"Color Type = unknown\n");
    return true;
}

void CMainFrame::OnPrintImage()
{
    TraceScope trace(L"CMainFrame::OnPrintImage() : start");
    ConfirmAndPrint();
}

} // namespace vig::order
