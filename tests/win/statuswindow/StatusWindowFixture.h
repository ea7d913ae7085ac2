#pragma once
// The status window as its callers run it: PrStartView on a thread of the test program, against the
// simulated printers, driven from the test's thread (find the window, read its controls, send it
// messages, close it). The library writes its trace log, whose lines show what the window did.

#include "RegistryValues.h"
#include "ReferencePrinter.h"
#include "SimulatedPrinters.h"
#include "TestFiles.h"

#include "trace/TraceScope.h"
#include "win/MessagePump.h"
#include "win/ProcAddress.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <future>
#include <string>
#include <vector>

namespace vigtest {

using StartViewFn = int(WINAPI*)(int, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPVOID, DWORD);

inline constexpr int kStatusMessage = 212;
inline constexpr int kStatusTitle = 384;

std::wstring WindowText(HWND window);
std::wstring ItemText(HWND window, int id);
// The status windows of this process (visible or not) whose caption names the printer.
std::vector<HWND> StatusWindows(const std::wstring& printer);
// How often `line` occurs in `log`.
int CountOf(const std::string& log, const std::string& line);

// The driver's install script asks for a local printer's status every `seconds` while this object
// lives (from the next window on): short, so that a window follows the printer's changes within a
// test's patience, or long, so that a window keeps the record it read first.
class MonitoringInterval {
public:
    explicit MonitoringInterval(int seconds);
    MonitoringInterval(const MonitoringInterval&) = delete;
    MonitoringInterval& operator=(const MonitoringInterval&) = delete;

private:
    RestoredFile m_script;
};

class StatusWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // PrStartView for the reference printer on a thread of its own.
    // `resources`: the resource module of the driver, named as PrStartView gets it.
    static std::future<int> Start(int viewType, std::vector<unsigned char> block = {},
                                  const std::wstring& printer = kPrinter,
                                  const std::wstring& resources = L"PXRES409.DLL");
    static HWND WaitForWindow(bool visible = true);
    // The library's trace log, as plain text.
    static std::string Log();
    // Waits for the window's thread to end; false after `ms`.
    static bool Ended(std::future<int>& run, int& result, DWORD ms = 20000);
    // The printer's per-user key, as the library's trace names it after a first run of the window.
    static std::wstring PrinterUserKey();
    // Resource string `id` of a resource module of the simulated driver (the English one by default).
    static std::wstring DriverText(UINT id, const std::wstring& resources = L"PXRES409.DLL");

    static HMODULE s_module;
    static StartViewFn s_startView;
    static SimulatedPrinters s_printers;
};

} // namespace vigtest
