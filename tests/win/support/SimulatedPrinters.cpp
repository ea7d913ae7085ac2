/*
 * Runs one simulator process with a printer "local" and a printer "net", and keeps a mapping file
 * that ties printer and port names to their loopback ports. Start launches the process, writes the
 * file and only then names it in BDAPISIM_INI; MapPrinter adds lines and writes the whole file
 * again. The command methods all go through Control to the same process, so before Start and after
 * Stop they return false or empty text.
 */
#include "SimulatedPrinters.h"

#include "SimulatorProcess.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace vigtest {

// Defined here and not in the header, because the unique_ptr member needs the complete
// SimulatorProcess type, which the header only declares.
SimulatedPrinters::SimulatedPrinters() = default;

SimulatedPrinters::~SimulatedPrinters() { Stop(); }

bool SimulatedPrinters::Start(std::string& error, DWORD callTimeoutMs)
{
    m_process = std::make_unique<vigsim::test::SimulatorProcess>();
    if (!m_process->Start({"local:0", "net:0:network"}, error)) return false;
    m_mappingFile = m_process->Folder() + L"BDAPISIM.INI";
    m_dwCallTimeoutMs = callTimeoutMs;
    // Lines mapped during an earlier Start hold that simulator's ports, so they must go before the
    // file is written.
    m_morePrinters.clear();
    m_morePorts.clear();
    if (!WriteMapping()) {
        error = "the mapping file cannot be written";
        return false;
    }
    ::SetEnvironmentVariableW(L"BDAPISIM_INI", m_mappingFile.c_str());
    return true;
}

bool SimulatedPrinters::MapPrinter(const std::string& printerName, const std::string& portName,
                                   const std::string& simulated)
{
    if (!m_process) return false;
    const std::string endpoint = "127.0.0.1:" + std::to_string(m_process->PrinterPort(simulated));
    m_morePrinters += printerName + "=" + endpoint + "\n";
    m_morePorts += portName + "=" + endpoint + "\n";
    return WriteMapping();
}

bool SimulatedPrinters::WriteMapping()
{
    const std::string local = "127.0.0.1:" + std::to_string(m_process->PrinterPort("local"));
    const std::string net = "127.0.0.1:" + std::to_string(m_process->PrinterPort("net"));
    std::ofstream file(std::string(m_mappingFile.begin(), m_mappingFile.end()), std::ios::trunc);
    // The added lines directly follow the reference ones, as a line belongs to the section header
    // above it.
    file << "[Printers]\nNORVA PX-S100=" << local << "\nNORVA PX-S100 (Network)=" << net << "\n" << m_morePrinters
         << "[Ports]\nUSB001=" << local << "\nNVNET_127.0.0.1=" << net << "\n" << m_morePorts
         << "[Options]\nTimeout=" << m_dwCallTimeoutMs << "\n";
    return static_cast<bool>(file);
}

void SimulatedPrinters::Stop()
{
    // The destructor comes here too, so a second Stop must do nothing.
    if (!m_process) return;
    ::SetEnvironmentVariableW(L"BDAPISIM_INI", nullptr);
    m_process.reset();
}

bool SimulatedPrinters::Control(const std::vector<std::string>& lines, std::string* output)
{
    return m_process && m_process->Control(lines, output);
}

bool SimulatedPrinters::Local(const std::vector<std::string>& lines, std::string* output)
{
    // The selection goes first because the commands after it apply to the printer selected last.
    std::vector<std::string> all = {"printer local"};
    all.insert(all.end(), lines.begin(), lines.end());
    return Control(all, output);
}

std::string SimulatedPrinters::LocalJobs()
{
    std::string output;
    Local({"show jobs"}, &output);
    return output;
}

bool SimulatedPrinters::Reset()
{
    if (!Control({"printer net", "reset", "printer local", "reset"})) return false;
    // A printer switched on again listens a moment after the command has answered.
    for (const char* name : {"local", "net"}) {
        // Each printer has its own five seconds. The time is checked only after a failed probe, so
        // at least one probe is made, and one begun just before the end may add its own second.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            vigsim::net::Connect result = vigsim::net::Connect::Failed;
            vigsim::net::Socket probe = vigsim::net::ConnectTo(vigsim::net::kLoopback, m_process->PrinterPort(name),
                                                               vigsim::net::DeadlineIn(std::chrono::seconds(1)), result);
            if (probe.Valid()) break;
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    return true;
}

std::string SimulatedPrinters::Log() const { return m_process ? m_process->Log() : std::string(); }

unsigned short SimulatedPrinters::Port(const std::string& name) const
{
    return m_process ? m_process->PrinterPort(name) : 0;
}

} // namespace vigtest
