#pragma once
// The status window's status channel: its thread polls for as long as the window lives, checks the
// printer's model once, polls network printers less often and, while a job prints, takes the
// status that the printing side stores in the registry instead of asking the printer.

#include "comm/CBdStatChannel.h"
#include "comm/portable/StatusPolling.h"

#include <atomic>
#include <string>

namespace vig {

class TraceScope;

class CDetailBdStatus : public CBdStatChannel {
public:
    CDetailBdStatus(int kind, const wchar_t* name);
    ~CDetailBdStatus() override;

    // Stores each string that is given and the shared status map's name from the open name (the
    // printer name, or the port name for a port-addressed object; null takes this object's name).
    // 1, or 0 while the thread runs.
    int Initialize(const wchar_t* printerName, const wchar_t* portName, const wchar_t* modelId,
                   const wchar_t* openName);

    // 1 a status is ready (stored in the printer's key, or stored there by the printing side);
    // 0 no status; negative a failure.
    int GetPrinterStatus() override;
    // The status channel table.
    DWORD EnumChannel(int index) override;
    DWORD BdStatusThreadMain() override;

    // 1 the printer reports the model ID (ignoring case), -2 another model, -1 no model.
    int CheckModelIDFromBDAPI();

    // The data file's timer values; 0 (not set there) keeps the current interval.
    void SetLocalInterval(int seconds);
    void SetNetworkInterval(int seconds);
    int LocalInterval() const { return m_iLocalInterval; }
    int NetworkInterval() const { return m_iNetworkInterval; }

    // Whether the printing side's status map existed at the last check (the window sets it too, for
    // a pop-up start). Read on the window's thread, written on both.
    bool IsPrinting() const { return m_bPrinting.load(); }
    void SetPrinting(bool printing) { m_bPrinting.store(printing); }

    // Whether the printing side's shared status map exists now.
    bool PrintingNow() const;

    const std::wstring& MonitorMapFile() const { return m_szMonitorMapFile; }
    const std::wstring& PrinterName() const { return m_szPrinterName; }
    const std::wstring& PortName() const { return m_szPortName; }
    const std::wstring& ModelID() const { return m_szModelID; }

private:
    // One pass of the loop; false when the running flag was cleared during it.
    bool StatusPass(TraceScope& trace, bool& modelChecked, int& countdown);

    std::atomic<bool> m_bPrinting{false};
    std::wstring m_szModelID;
    std::wstring m_szPrinterName;
    std::wstring m_szPortName;
    std::wstring m_szMonitorMapFile;
    int m_iLocalInterval = kDefaultLocalIntervalSeconds;
    int m_iNetworkInterval = kDefaultNetworkIntervalSeconds;
};

} // namespace vig
