#pragma once
// The tray position alerts: a job waits until a tray is where it needs it. The dialog shows while
// the printer reports the tray out of place; its one button (IDCANCEL) stops the job.

#include "alert/CWatchingWaitDlg.h"

namespace vig {

// The cancel reason of a job stopped at a tray alert.
inline constexpr DWORD kTrayAlertCancelReason = 0x400000;

class CTrayAlertDlg : public CWatchingWaitDlg {
public:
    CTrayAlertDlg(UINT templateId, HWND owner, HINSTANCE resources, const Traits& traits, const Watch& watch) noexcept;

protected:
    // Cancel stops the job.
    void OnCommand(int id, UINT code) override;
    // Greys itself, cancels the job and ends with 2.
    void OnStop();
};

} // namespace vig
