#pragma once
// The user's log-on entry for the tray program, written as the status-monitor library writes it: a
// parameter file "/P<n> "PRINTER"\n/O<n> "PORT"\n/M "MODEL"" (UTF-16LE, no byte-order mark) in the
// temporary folder with prefix "N_S", and the value named by the printer under
// HKEY_CURRENT_USER\software\Microsoft\Windows\CurrentVersion\Run:
//   TRAY_PROGRAM /FU "PARAMETER FILE" /EF "HKCU"

#include <string>
#include <vector>

namespace vigsim {

// The value's data; throws SetupError when the file or the value cannot be written.
std::wstring WriteRunEntry(const std::wstring& printer, const std::wstring& port, const std::wstring& model,
                           const std::wstring& trayProgram);

// Starts every value under the user's "Run" key as Windows does at log-on: each value's data is the
// command line of a process of its own, as written (quotes included). Returns the command lines,
// each with " (not started: error N)" after it when its process did not start; does not wait.
std::vector<std::wstring> StartLogOnEntries();

} // namespace vigsim
