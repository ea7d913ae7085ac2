#pragma once
// The ink-order reminder settings of one printer (the driver's pop-up program, the ink tank type and
// the borders) and what the reminder does with them: start the pop-up program with a parameter file,
// reset the user's suppression of reminders, prepare the stored reminder levels and tell whether the
// printer's pop-up is open. One object lives for one decision (or one window start).

#include "order/portable/InkOrderBorders.h"

#include <cstdint>
#include <string>

namespace vig {
struct StatusBuff;
}

namespace vig::order {

struct InkOrderPrinter {
    std::wstring printerName, driverName, portName, modelId;
};

class CInkOrder {
public:
    // Reads "DepExe", "InkTankType" and the borders for the printer.
    explicit CInkOrder(InkOrderPrinter printer);

    // Starts the pop-up program for a reminder at `border` with the parameter file of the status's
    // inks: 1 started, or nothing to start (no program named); 0 reminders do not exist for the
    // printer, or the file could not be written or the program not started (no file is left then).
    int CallInkOrder(const StatusBuff& status, std::uint32_t border) const;

    // Writes "InkOrderDisable" 0 into the printer's per-user key when reminders exist: 1 written.
    int SetDisableState(const std::wstring& printerKeyPath) const;

    // Reloads the borders and writes B0 into each "InkOrderLevel_1" ... "_6" of the per-user key that
    // is missing.
    void InitInkOrderLevels(const std::wstring& printerKeyPath);

    // 1 when the printer's pop-up is open: the mutex named after the per-user key's last component
    // and the program's file name exists. 0 also when no program is named.
    int CheckPopupState(const std::wstring& printerKeyName) const;

    void ReloadBorders();
    const InkOrderBorders& Borders() const { return m_Borders; }
    // Reminders exist for the printer: its driver names an ink tank type.
    bool Enabled() const { return m_bEnabled; }
    const std::wstring& PopupProgram() const { return m_szDepExe; }
    const std::wstring& InkTankType() const { return m_szInkTankType; }

private:
    InkOrderPrinter m_Printer;
    std::wstring m_szDepExe;
    std::wstring m_szInkTankType;
    bool m_bEnabled = false;
    InkOrderBorders m_Borders;
};

} // namespace vig::order
