#pragma once
// What the status window asks of its ink companions: the ink monitor's disable state and the
// ink-order buttons. Each is one call from the window; until a companion is given, the calls only
// leave their trace. (The cartridge information dialog, the ink monitor's pass and the ink-order
// reminder are the window's own: CDetailInk.cpp, CDetailInkOrder.cpp.)

#include <windows.h>

#include <string>

namespace vig {

class CPrinterStatus;

class InkCompanion {
public:
    virtual ~InkCompanion() = default;
    // Lets the ink monitor notify again for the printer.
    virtual void ClearInkMonitorDisable();
    // The ink-order buttons: the ordering page with the levels of the status (none: every level
    // unknown), over `owner`.
    virtual void OpenInkOrder(HWND owner, const CPrinterStatus* status);
};

} // namespace vig
