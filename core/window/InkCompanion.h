#pragma once
// What the status window asks of its ink companions: the ink monitor's disable state, the ink-order
// reminder and the ink information dialog. Each is one call from the window; until a companion is
// given, the calls only leave their trace.

#include <string>

namespace vig {

class CPrinterStatus;

class InkCompanion {
public:
    virtual ~InkCompanion() = default;
    // Lets the ink monitor notify again for the printer.
    virtual void ClearInkMonitorDisable();
    // Reminds the user to order ink when the status calls for it.
    virtual void RemindInkOrder(const CPrinterStatus& status);
    // Gives an open ink information dialog the status's ink icons (none for a null status).
    virtual void UpdateInkInformation(const CPrinterStatus* status);
    // The ink monitor's pass after a progress update.
    virtual void PopupInkMonitor(const CPrinterStatus* status);
    // The ink-order buttons: the ordering page for the status.
    virtual void OpenInkOrder(const CPrinterStatus* status);
    // The cartridge-information button: the ink information dialog of the printer.
    virtual void OpenInkInformation(const std::wstring& datFileName, const std::wstring& printerName);
    virtual bool IsInkInformationOpen() const { return false; }
};

} // namespace vig
