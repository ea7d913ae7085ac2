#include "order/CMainFrame.h"

#include "order/portable/PackageInkChoice.h"
#include "order/portable/PerInkNames.h"
#include "portable/ids/TemplateIds.h"
#include "registry/RegistryKey.h"
#include "trace/TraceScope.h"

#include <utility>

namespace vig::order {

CMainFrame::CMainFrame(HINSTANCE resources, PackagePopupTexts texts) noexcept
    : CMainFrameBase(kIddPackagePopup, resources, std::move(texts))
{
}

void CMainFrame::OnCreate() { TakeControls(); }

BOOL CMainFrame::OnInitDialog()
{
    TraceScope trace(L"CMainFrame::OnInitDialog() : start");
    return FinishStart(SelectInkInfo(), false);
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
