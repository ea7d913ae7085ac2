/*
 * Shows the scrape dialog with one text from the resource module in place of the template's two
 * lines. The base's OnInitDialog must succeed first, since on FALSE it has already ended the
 * dialog; the message is set next and the window comes to the front last.
 */
#include "alert/CScrapeDlg.h"

#include "resource/ResString.h"
#include "trace/TraceScope.h"

namespace vig {

CScrapeDlg::CScrapeDlg(HWND owner, HINSTANCE resources) noexcept
    : CPrintWaitDlg(kIddScrape, owner, resources, Traits{L"CScrapeDlg", false, false, true})
{
}

BOOL CScrapeDlg::OnInitDialog()
{
    TraceScope trace(L"CScrapeDlg::OnInitDialog");
    if (!CPrintWaitDlg::OnInitDialog()) return FALSE;
    std::wstring message;
    // Without the text its control is hidden, and the two lines are left as they are.
    if (LoadResString(message, kIdsScrapeOneText, m_hInstance)) {
        SetCtrlMessageFy06(message);
    } else {
        DialogWindow().Item(kIdcScrapeOneText).Show(SW_HIDE);
    }
    ComeToFront(kIdcScrapeResume);
    return FALSE; // the focus is set
}

void CScrapeDlg::SetCtrlMessageFy06(const std::wstring& message)
{
    TraceScope trace(L"CScrapeDlg::SetCtrlMessageFy06");
    trace.Print(L"message format is FY06 model\n");
    const Window dialog = DialogWindow();
    dialog.Item(kIdcScrapeLine1).Show(SW_HIDE);
    dialog.Item(kIdcScrapeLine2).Show(SW_HIDE);
    const Window text = dialog.Item(kIdcScrapeOneText);
    text.SetText(message);
    text.Show(SW_SHOW);
}

void CScrapeDlg::OnCommand(int id, UINT code)
{
    // Commands other than a click on these two buttons fall through to Default.
    if (!OnResumeOrStop(id, code, kIdcScrapeResume, kIdcScrapeStop, kCancelReason)) Default();
}

} // namespace vig
