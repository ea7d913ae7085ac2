#pragma once
// The cartridge check from one status reply: the printer judges each cartridge's chip itself and
// reports the verdict in its status reply (the logo check result, field 0x24); the check reads one
// reply over the status channel and turns that verdict into one logo-error flag per ink position.
//
// It runs with a window (ChipCheckDialog) by default, so that the status channel's worker posts
// to it and the result is handled on the caller's thread; without one (or when the dialog cannot
// be made), the worker calls the check on its own thread while the caller waits for it.

#include "cartridge/ChipCheckRun.h"
#include "cartridge/portable/LogoCheck.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

namespace vig {

class CBdStatChannel;
class CPrinterStatus;
class TraceScope;

class ChipStatusCheck final : public ChipCheckRun {
public:
    ChipStatusCheck();
    ~ChipStatusCheck() override;
    ChipStatusCheck(const ChipStatusCheck&) = delete;
    ChipStatusCheck& operator=(const ChipStatusCheck&) = delete;

    // mode 1 (kCheckRcPositions): the RC code chooses the positions judged; 0: all six. The result
    // of the ink queries' table (InkQueryResults.h): 0 also when the reply carried no logo result.
    int CheckPrnStatus(const std::wstring& printerName, int mode);

    // 1 once a usable reply with a logo check result was handled.
    int Valid() const noexcept { return m_bValid; }
    const LogoFlags& Flags() const noexcept { return m_Flags; }
    // The positions judged in mode 1 (0 when none were).
    std::uint32_t RcMask() const noexcept { return m_dwRcMask; }
    // The parsed reply; null until one was handled.
    const CPrinterStatus* Status() const noexcept { return m_pStatus.get(); }

    void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The start step: opens the status channel and starts its worker.
    bool Start(HWND window) override;
    void WaitForWorker() override;
    void StopWorker(bool wait) override;
    void OnResultBDStatus(WPARAM wParam);
    void OnResultBDStChannel();
    void Handle(const std::uint8_t* reply, std::size_t length);
    static void CALLBACK WorkerNotice(LPARAM self, UINT message, WPARAM wParam, LPARAM lParam);

    std::wstring m_szPrinterName;
    int m_iMode = 0;
    int m_bValid = 0;
    int m_iHandled = 0;
    std::unique_ptr<CPrinterStatus> m_pStatus;
    std::uint32_t m_dwRcMask = 0;
    LogoFlags m_Flags{};
    std::unique_ptr<CBdStatChannel> m_pStatChannel;
};

} // namespace vig
