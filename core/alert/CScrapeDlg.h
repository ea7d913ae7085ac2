#pragma once
// The scrape reduction alert (template 125, wait reason 0x100). Newer models' modules carry the
// whole message in one text (string 31316), which replaces the template's two message lines.

#include "alert/CPrintWaitDlg.h"
#include "portable/ids/ControlIds.h"
#include "portable/ids/StringIds.h"
#include "portable/ids/TemplateIds.h"

namespace vig {

class CScrapeDlg : public CPrintWaitDlg {
public:
    static constexpr DWORD kCancelReason = 0x80000;

    CScrapeDlg(HWND owner, HINSTANCE resources) noexcept;

    BOOL OnInitDialog() override;

protected:
    void OnCommand(int id, UINT code) override;

private:
    void SetCtrlMessageFy06(const std::wstring& message);
};

} // namespace vig
