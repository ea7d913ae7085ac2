#pragma once
// The closer cartridge check: after a ChipStatusCheck it reads the chip of each selected
// cartridge with the "ii" request over the command channel, parses the chip replies and compares
// each chip's logo with the maker's, giving logo-error flags of its own and the chips' data.
//
// The requests go on the printer's command channel 0x10000005 as they are; a network printer
// without that channel is asked over channel 0x4, in SNMP, when it is a print server of the "D4"
// command set. Like ChipStatusCheck it runs with a window by default and on the command
// channel's worker without one.

#include "cartridge/ChipCheckRun.h"
#include "cartridge/ChipStatusCheck.h"
#include "cartridge/portable/ChipEntry.h"
#include "cartridge/portable/LogoCheck.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace vig {

class CBdApiEx2;

class ChipIIStatusCheck final : public ChipCheckRun {
public:
    // `datFile`: the driver data file whose chip table names the cartridges.
    explicit ChipIIStatusCheck(std::wstring datFile);
    ~ChipIIStatusCheck() override;
    ChipIIStatusCheck(const ChipIIStatusCheck&) = delete;
    ChipIIStatusCheck& operator=(const ChipIIStatusCheck&) = delete;

    // mode 1 (kCheckRcPositions): only the positions the RC code names are read; 0: all six.
    // `allowMissingRc` 1: in mode 1 a reply without RC code reads all six; 0: it fails (-64).
    int CheckComInkStatus(const std::wstring& printerName, int mode, int allowMissingRc);

    const LogoFlags& Flags() const noexcept { return m_Flags; }
    const ChipEntries& Entries() const noexcept { return m_Entries; }
    // Per position: 1 parsed, -1 failed, 0 not read.
    const std::array<int, kInkPositions>& ParseResults() const noexcept { return m_Parse; }
    // The positions whose chip was parsed and judged.
    int CheckedCount() const noexcept { return m_iChecked; }
    const ChipStatusCheck& StatusCheck() const noexcept { return m_StatusCheck; }
    const std::wstring& DatFile() const noexcept { return m_szDatFile; }

    void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int Initialize();
    bool Start(HWND window) override;
    void WaitForWorker() override;
    void StopWorker(bool wait) override;
    bool SendRequest(int position);
    void OnResultCmdSendRev(WPARAM wParam, LPARAM lParam);
    void CheckLOGOstringErr();
    static void CALLBACK WorkerNotice(LPVOID self, UINT message, WPARAM wParam, LPARAM lParam);

    enum RequestState { kIdle = 0, kReading = 1, kFinished = 2 };

    ChipStatusCheck m_StatusCheck;
    std::wstring m_szDatFile;
    std::wstring m_szPrinterName;
    int m_iMode = 0;
    int m_bAllowMissingRc = 0;
    int m_iChecked = 0;
    int m_iRequestState = kIdle;
    std::unique_ptr<CBdApiEx2> m_pCmdChannel;
    std::uint32_t m_dwCheckMask = 0;
    int m_iPosition = -1;
    std::uint32_t m_dwPendingMask = 0;
    std::array<int, kInkPositions> m_Parse{};
    int m_iRetry = 0;
    ChipEntries m_Entries{};
    LogoFlags m_Flags{};
};

} // namespace vig
