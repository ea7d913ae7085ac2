#pragma once
// The Windows build of the simulated printers, started by the test on free ports, with its
// control port at hand.

#include "net/Socket.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vigsim::test {

// A kernel handle that closes itself.
class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    ~Handle() { Reset(); }
    Handle(Handle&& other) noexcept : m_handle(other.m_handle) { other.m_handle = nullptr; }
    Handle& operator=(Handle&& other) noexcept;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE Get() const { return m_handle; }
    void Reset();

private:
    HANDLE m_handle = nullptr;
};

// This program's folder, with a trailing backslash.
std::wstring ProgramFolder();
// A fresh folder under the temporary folder, and its removal with the files in it.
std::wstring MakeScratchFolder(const wchar_t* prefix);
void RemoveScratchFolder(const std::wstring& folder);
// Runs a program of this folder with arguments and waits for it; the exit code, or -1.
long RunProgram(const std::wstring& commandLine, DWORD waitMs, std::string* output);

class SimulatorProcess {
public:
    ~SimulatorProcess();

    // Starts vigsim-printer.exe with the given printers (NAME:0[:network]) and waits until it listens.
    bool Start(const std::vector<std::string>& printers, std::string& error);
    void Stop();

    std::uint16_t PrinterPort(const std::string& name) const;
    // For printers "local" and "net": a mapping file in the simulator's folder that sends the
    // reference printers by name and by port to them, with that call time-out, named in
    // BDAPISIM_INI for this process (until Stop).
    bool MapReferencePrinters(DWORD callTimeoutMs);
    // Runs control commands; false (with the output) when one of them answers "error: ...".
    bool Control(const std::vector<std::string>& lines, std::string* output = nullptr);
    std::string Log() const;
    const std::wstring& Folder() const { return m_folder; }

private:
    net::NetLibrary m_network;
    std::wstring m_folder;
    Handle m_job;  // ends the simulator with this program, should the test itself crash
    Handle m_process;
    std::map<std::string, std::uint16_t> m_ports;
    std::uint16_t m_controlPort = 0;
    bool m_mapped = false;
    net::Socket m_control;
};

} // namespace vigsim::test
