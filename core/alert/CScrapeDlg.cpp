#include "alert/CScrapeDlg.h"

#include "resource/ResString.h"
#include "trace/TraceScope.h"

namespace vig {

CScrapeDlg::CScrapeDlg(HWND owner, HINSTANCE resources) noexcept
    : CPrintWaitDlg(kTemplateId, owner, resources, Traits{L"CScrapeDlg", false, false, true})
{
}

BOOL CScrapeDlg::OnInitDialog()
{
    TraceScope trace(L"CScrapeDlg::OnInitDialog");
    if (!CPrintWaitDlg::OnInitDialog()) return FALSE;
    std::wstring message;
    if (LoadResString(message, kMessageFy06String, m_hInstance)) {
        SetCtrlMessageFy06(message);
    } else {
        DialogWindow().Item(kMessageFy06Id).Show(SW_HIDE);
    }
    ComeToFront(kResumeId);
    return FALSE; // the focus is set
}

void CScrapeDlg::SetCtrlMessageFy06(const std::wstring& message)
{
    TraceScope trace(L"CScrapeDlg::SetCtrlMessageFy06");
    trace.Print(L"message format is FY06 model\n");
    const Window dialog = DialogWindow();
    dialog.Item(kMessageLine1Id).Show(SW_HIDE);
    dialog.Item(kMessageLine2Id).Show(SW_HIDE);
    const Window text = dialog.Item(kMessageFy06Id);
    text.SetText(message);
    text.Show(SW_SHOW);
}

void CScrapeDlg::OnCommand(int id, UINT code)
{
    if (!OnResumeOrStop(id, code, kResumeId, kStopId, kCancelReason)) Default();
}

} // namespace vig
