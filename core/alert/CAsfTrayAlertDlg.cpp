/*
 * Binds the shared tray alert to the feeder tray by constructor values alone: template, wait
 * reason, out-of-place test and trace texts.
 */
#include "alert/CAsfTrayAlertDlg.h"

#include "alert/portable/MediaConditions.h"

namespace vig {

CAsfTrayAlertDlg::CAsfTrayAlertDlg(HWND owner, HINSTANCE resources) noexcept
    : CTrayAlertDlg(kIddFeederTray, owner, resources, Traits{L"CAsfTrayAlertDlg", true, true, false},
                    Watch{kWaitReason, &FeederTrayOutOfPlace, L"A show of Asf tray alert\n", L"dialog end\n", IDCANCEL})
{
}

} // namespace vig
