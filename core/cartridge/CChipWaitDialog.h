#pragma once
// The dialog that runs while a print job waits for the cartridge check: the status window starts it
// for the progress meter's cartridge-check wait reason. It decides whether a check is due (the
// regional rule of the driver's data file, the user's nation and its schedule), runs the check
// and shows the nation's cartridge warning when a cartridge fails; its result lets the job go on
// or cancels it. It runs in template 107 of the current resource module (ChipCheckDialog), whose
// initialisation does the work (ChipWaitTarget); the window shows while the check runs.

#include "cartridge/ChipWaitTarget.h"
#include "cartridge/portable/CheckDate.h"
#include "cartridge/portable/LogoCheck.h"

#include <windows.h>

#include <string>

namespace vig {

class CProgressMeter;
class ChipStatusCheck;
class TraceScope;

class CChipWaitDialog final : public ChipWaitTarget {
public:
    // Results: the job goes on, is cancelled, or no decision was taken (also every failure).
    static constexpr int kGoOn = 1;
    static constexpr int kCancelJob = 2;
    static constexpr int kNoDecision = 16;

    // `owner`: the status window, owner of the dialog and of the warning.
    explicit CChipWaitDialog(HWND owner) noexcept : m_hOwner(owner) {}

    // `meter`: the status window's progress meter, required. `infoFile`: the driver data file.
    int DoModal(const std::wstring& printerName, const std::wstring& infoFile, CProgressMeter* meter);

    void OnInitDialog(HWND dialog) override;

private:
    bool Initialize(TraceScope& trace);
    void Work(HWND dialog, TraceScope& trace);
    // The nation's check: the printer's verdict on all six positions, or the chips when it has none.
    void RegionalCheck(HWND dialog, const ChipStatusCheck& status, TraceScope& trace);
    // The check without the regional rule: the positions the RC code names.
    void PlainCheck(HWND dialog, const ChipStatusCheck& status, TraceScope& trace);
    void DispErrorAndSendEXCmd(HWND dialog, const LogoFlags& flags);

    HWND m_hOwner = nullptr;
    CProgressMeter* m_pMeter = nullptr;
    std::wstring m_szPrinterName;
    std::wstring m_szInfoFileName;
    CheckDate m_Today;
    bool m_bRegionalRule = false;
    int m_nFamily = -1;
    int m_nSchedule = -1;
    int m_nDialogFlag = 0;
    bool m_bWarningShowing = false;
};

} // namespace vig
