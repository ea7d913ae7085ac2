// The status window and the cartridges: the cartridge information dialog of its button, the new ink
// icons that dialog gets from each status, and the ink monitor's pass after each progress update.
#include "window/CDetail.h"

#include "base/CBaseInfo.h"
#include "cartridge/CInkMonitor.h"
#include "trace/TraceScope.h"
#include "window/CInkInfoDlg.h"
#include "window/StatusWindowSettings.h"

#include <algorithm>

namespace vig {

namespace {

InkInfoCodes InkCodesOf(const StatusBuff& buff)
{
    InkInfoCodes codes{};
    std::copy_n(buff.wInkCode.begin(), codes.size(), codes.begin());
    return codes;
}

} // namespace

void CDetail::OnChipInfo()
{
    if (m_pInkInfoDlg) return;
    TraceScope trace(L"CDetail::OnChipInfo");
    trace.Print(L"DoModal\n");
    CInkInfoDlg dialog(m_hWnd, m_hResource);
    m_pInkInfoDlg = &dialog;
    // The views close the dialog when their layout has no room for it.
    struct Registration {
        CDetail& window;
        ~Registration()
        {
            window.m_DialogView.SetInkInformationDialog(nullptr);
            window.m_pInkInfoDlg = nullptr;
        }
    } registration{*this};
    dialog.SetOnShown([this](HWND window) { m_DialogView.SetInkInformationDialog(window); });
    dialog.DoModal(m_szPrinterName, m_szDatFileName, m_DialogView.InkTankView().InkCodes());
}

void CDetail::UpdateInkInformation(const CPrinterStatus* status)
{
    if (!m_pInkInfoDlg) return;
    if (!status || !status->HasReply()) {
        m_pInkInfoDlg->SetInkCodes(nullptr);
        return;
    }
    const InkInfoCodes codes = InkCodesOf(status->Buff());
    m_pInkInfoDlg->SetInkCodes(&codes);
}

void CDetail::PopupInkMonitor()
{
    InkMonitorTarget target;
    target.printerName = m_szPrinterName;
    target.driverName = CBaseInfo::Instance().Snapshot().szDriverName;
    target.portName = m_szPortName;
    target.modelId = m_szModelID;
    target.printerKeyPath = m_szUserKey;
    target.inkColorNum = CurrentModelSettings().nInkColorNum;
    // A copy: the pass may start programs while the window's status is replaced.
    std::optional<StatusBuff> status;
    if (m_pPrinterStatus && m_pPrinterStatus->HasReply()) status = m_pPrinterStatus->Buff();
    CInkMonitor::PopupInkMonitor(target, status ? &*status : nullptr);
}

void CDetail::CloseInkInformation()
{
    if (m_pInkInfoDlg) m_pInkInfoDlg->CloseDialog();
}

} // namespace vig
