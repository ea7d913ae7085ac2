#pragma once
// The scrape reduction alert (template 125, wait reason 0x100). Newer models' modules carry the
// whole message in one text (string 31316), which replaces the template's two message lines.

#include "alert/CPrintWaitDlg.h"

namespace vig {

class CScrapeDlg : public CPrintWaitDlg {
public:
    static constexpr UINT kTemplateId = 125;
    static constexpr int kResumeId = 31310;
    static constexpr int kStopId = 31311;
    static constexpr int kMessageLine1Id = 31312;
    static constexpr int kMessageLine2Id = 31313;
    static constexpr int kMessageFy06Id = 31315;
    static constexpr UINT kMessageFy06String = 31316;
    static constexpr DWORD kCancelReason = 0x80000;

    CScrapeDlg(HWND owner, HINSTANCE resources) noexcept;

    BOOL OnInitDialog() override;

protected:
    void OnCommand(int id, UINT code) override;

private:
    void SetCtrlMessageFy06(const std::wstring& message);
};

} // namespace vig
