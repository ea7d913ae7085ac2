#pragma once
// The check behind the genuine-cartridge query: the printer's logo verdict (or, when its status
// reply has none, the chips of the positions its RC code names), kept per position with the ink
// codes the printer reports, and the cartridge warning when a cartridge fails, whose answer is the
// user's decision. It runs in template 107 of the current resource module (ChipCheckDialog), whose
// initialisation does the work, or without a window when asked or when none can be made; then no
// warning is shown.

#include "cartridge/ChipWaitTarget.h"
#include "cartridge/portable/ChipEntry.h"
#include "cartridge/portable/LogoCheck.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

namespace vig {

class TraceScope;

class CAtlasWaitDlg final : public ChipWaitTarget {
public:
    static constexpr int kGoOn = 1;
    static constexpr int kCancel = 2;

    // What the printer reported at one position, and its verdict.
    struct Position {
        std::uint8_t byInkCode = 0;   // "m1": the cartridge code byte
        std::uint8_t byInkColour = 0; // "m2": the colour code byte
        std::uint32_t dwLogoError = 0;
    };

    void SetUseWindow(bool useWindow) noexcept { m_bUseWindow = useWindow; }
    bool UseWindow() const noexcept { return m_bUseWindow; }

    // Always 1; the outcome is read afterwards.
    int DoModal(const std::wstring& printerName);

    // 0, or -50 (no printer), -63 (no usable status), -64 (no position to check), -65 (the chips
    // could not be read).
    int Result() const noexcept { return m_iResult; }
    bool AnyLogoError() const noexcept { return m_bAnyLogoError; }
    // 1 go on (also when no warning was shown), 2 cancel.
    int Decision() const noexcept { return m_iDecision; }
    const std::array<Position, kInkPositions>& Positions() const noexcept { return m_Positions; }

    void OnInitDialog(HWND dialog) override;

private:
    void Work(HWND dialog, TraceScope& trace);
    void DispError(HWND dialog, const LogoFlags& flags);

    std::wstring m_szPrinterName;
    int m_iResult = 0;
    bool m_bAnyLogoError = false;
    int m_iDecision = kGoOn;
    std::array<Position, kInkPositions> m_Positions{};
    bool m_bUseWindow = true;
};

} // namespace vig
