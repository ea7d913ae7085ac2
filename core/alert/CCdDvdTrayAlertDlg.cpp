/*
 * Binds the shared tray alert to the CD/DVD tray by constructor values alone, with no behaviour
 * added: template, wait reason, out-of-place test and trace texts.
 */
#include "alert/CCdDvdTrayAlertDlg.h"

#include "alert/portable/MediaConditions.h"

namespace vig {

CCdDvdTrayAlertDlg::CCdDvdTrayAlertDlg(HWND owner, HINSTANCE resources) noexcept
    : CTrayAlertDlg(
          kIddCdDvdTray, owner, resources, Traits{L"CCdDvdTrayAlertDlg", true, true, false},
          Watch{kWaitReason, &CdDvdTrayOutOfPlace, L"A show of CD/DVD tray alert\n", L"dialog end\n", IDCANCEL})
{
}

} // namespace vig
