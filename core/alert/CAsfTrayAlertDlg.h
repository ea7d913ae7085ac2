#pragma once
// Tray position alert 2: the job waits for the paper-feeder tray (template 142, wait reason 0x8000).

#include "alert/CTrayAlertDlg.h"

#include "portable/ids/TemplateIds.h"
#include "progress/portable/WaitReasons.h"

namespace vig {

class CAsfTrayAlertDlg : public CTrayAlertDlg {
public:
    static constexpr DWORD kWaitReason = kWaitTrayB;

    CAsfTrayAlertDlg(HWND owner, HINSTANCE resources) noexcept;
};

} // namespace vig
