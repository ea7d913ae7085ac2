#pragma once
// Tray position alert 1: the job waits for the CD/DVD tray (template 141, wait reason 0x4000).

#include "alert/CTrayAlertDlg.h"

#include "portable/ids/TemplateIds.h"
#include "progress/portable/WaitReasons.h"

namespace vig {

class CCdDvdTrayAlertDlg : public CTrayAlertDlg {
public:
    static constexpr DWORD kWaitReason = kWaitTrayA;

    CCdDvdTrayAlertDlg(HWND owner, HINSTANCE resources) noexcept;
};

} // namespace vig
