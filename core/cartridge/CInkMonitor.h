#pragma once
// The ink monitor: the per-user settings it keeps under the printer's key ("IC_JP"), its pass over
// each new status (the records per ink position, and the low-ink and ink-end notices the status asks
// for), and starting the driver's ink-monitor program ("INKMONITOR_NAME") for one notice. The
// program shows the package window of that ink, which holds the instance mutex while it is open.

#include <windows.h>

#include <string>

namespace vig {

struct StatusBuff;

// Prepares the printer's per-user "IC_JP" settings from the machine's (registry/IcJpKey.h):
// 1 they existed (`envCheck` = their "EnvCheck"), 0 created now, -1 failure. `printerKeyPath` is the
// printer's per-user key.
int CheckIniFlagIC_JP(const std::wstring& printerKeyPath, const std::wstring& driverName, DWORD* envCheck);

// What the pass knows of the printer: the status window's identity and its per-user key.
struct InkMonitorTarget {
    std::wstring printerName, driverName, portName, modelId;
    std::wstring printerKeyPath;
    int inkColorNum = 0; // the model's INKCOLORNUM
};

class CInkMonitor {
public:
    // Starts the ink-monitor program for the notice `kind` ("L" or "E") of ink position `position`:
    // 1 started, 0 not (a package window of that ink is open, the notice is not allowed, or the
    // program or its parameter file could not be had).
    static int InkMonitorExec(const std::wstring& printerName, const std::wstring& driverName,
                              const std::wstring& portName, const std::wstring& modelId, const std::wstring& kind,
                              int position);

    // The pass after a progress update: `status` is a copy of the window's latest status, null when
    // there is none.
    static void PopupInkMonitor(const InkMonitorTarget& target, const StatusBuff* status);
};

} // namespace vig
