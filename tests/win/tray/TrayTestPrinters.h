#pragma once
// What the tray program's tests share: the fixture that leaves no tray program and no log-on entry of
// the reference printers behind, the printers' per-user keys, printer data switched for one scope and
// log-on entries written by the simulated driver's set-up program.

#include "InstanceMapTestSupport.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vigtest {

class TrayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;
};

// The per-user key of a printer (found by its "Name"), empty when it has none.
std::wstring PrinterKeyPath(const std::wstring& printerName);

// A printer-data number of the spooler's printer for the life of the object (0 again after).
class ScopedPrinterData {
public:
    ScopedPrinterData(const wchar_t* printer, const wchar_t* name, DWORD value);
    ~ScopedPrinterData();
    ScopedPrinterData(const ScopedPrinterData&) = delete;
    ScopedPrinterData& operator=(const ScopedPrinterData&) = delete;

private:
    std::wstring m_printer;
    std::wstring m_name;
};

// Sets a printer-data number to 0.
void ClearPrinterData(const std::wstring& printer, const std::wstring& name);

// "vigsim-setup runentry": the log-on entry of this build's tray program for the printer; its data.
std::wstring WriteLogOnEntry(const std::wstring& printer, const std::wstring& port, const std::wstring& model);
// The parameter file a log-on entry's data names.
std::wstring ParameterFileOf(const std::wstring& runData);

// The visible windows of the launcher stand-in's processes (VGRUN01.EXE, such as a status window it
// opened), on the default desktop or the named one; EndLauncherWindows asks them to close and waits.
std::vector<HWND> LauncherWindows(const wchar_t* desktopName = nullptr);
void EndLauncherWindows(const wchar_t* desktopName = nullptr);

// How often the launcher stand-in ran, and a value of its record once it has run since `before`
// (at most a minute later) and written all of it; "(none)" when it did not.
DWORD LauncherCalls();
std::wstring WaitForLauncherRecord(DWORD before, const wchar_t* name);

// Ends a tray program of the printer that still runs.
void EndTrayProgram(const std::wstring& key);

} // namespace vigtest
