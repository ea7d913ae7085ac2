#pragma once
// The reference printers ("NORVA PX-S100" on USB001 and "NORVA PX-S100 (Network)" on
// NVNET_127.0.0.1), served by a simulator that the test program starts on free ports. The
// communication library's stand-in of the test prefix finds them through a mapping file that
// this process names in BDAPISIM_INI.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace vigsim::test {
class SimulatorProcess;
}

namespace vigtest {

class SimulatedPrinters {
public:
    SimulatedPrinters();
    ~SimulatedPrinters();
    SimulatedPrinters(const SimulatedPrinters&) = delete;
    SimulatedPrinters& operator=(const SimulatedPrinters&) = delete;

    // `callTimeoutMs` is the library's time-out for each call that talks to a printer.
    bool Start(std::string& error, DWORD callTimeoutMs = 2000);
    // Sends one more printer name (and its port name) to printer "local" or "net" as well: for the
    // printers of test packages. The communication library reads the mapping at every call.
    bool MapPrinter(const std::string& printerName, const std::string& portName, const std::string& simulated);
    void Stop();

    // Runs control commands on the simulator ("printer local", "preset paperjam", ...); false when
    // one of them is refused.
    bool Control(const std::vector<std::string>& lines, std::string* output = nullptr);
    // The same on printer "local", the reference printer.
    bool Local(const std::vector<std::string>& lines, std::string* output = nullptr);
    // Printer "local"'s print jobs as "show jobs" lists them.
    std::string LocalJobs();
    // Both printers back to how they started.
    bool Reset();
    std::string Log() const;
    // The loopback port of printer "local" or "net"; 0 before Start.
    unsigned short Port(const std::string& name) const;

private:
    bool WriteMapping();

    std::unique_ptr<vigsim::test::SimulatorProcess> m_process;
    std::wstring m_mappingFile;
    DWORD m_dwCallTimeoutMs = 0;
    // [Printers] and [Ports] lines beyond the reference printers'.
    std::string m_morePrinters;
    std::string m_morePorts;
};

} // namespace vigtest
