#pragma once
// The stacker position check (template 126, wait reason 0x40): the job waits for the stacker to be
// opened. The dialog shows while the printer reports the stacker closed.

#include "alert/CWatchingWaitDlg.h"
#include "portable/ids/ControlIds.h"
#include "portable/ids/TemplateIds.h"

namespace vig {

class CStackerDlg : public CWatchingWaitDlg {
public:
    static constexpr DWORD kCancelReason = 0x60000;

    CStackerDlg(HWND owner, HINSTANCE resources) noexcept;

protected:
    void OnCommand(int id, UINT code) override;
};

} // namespace vig
