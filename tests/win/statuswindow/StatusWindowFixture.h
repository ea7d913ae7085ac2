#pragma once
// The status window as its callers run it: PrStartView on a thread of the test program, against the
// simulated printers, driven from the test's thread (find the window, read its controls, send it
// messages, close it). The library writes its trace log, whose lines show what the window did.

#include "ReferencePrinter.h"
#include "RegistryValues.h"
#include "SimulatedPrinters.h"
#include "SpooledJob.h"
#include "TestFiles.h"

#include "trace/TraceScope.h"
#include "win/Handles.h"
#include "win/MessagePump.h"
#include "win/ProcAddress.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vigtest {

using StartViewFn = int(WINAPI*)(int, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPVOID, DWORD);

inline constexpr int kStatusMessage = 212;
inline constexpr int kStatusTitle = 384;
inline constexpr int kDocumentName = 300;

std::wstring WindowText(HWND window);
std::wstring ItemText(HWND window, int id);
// The status windows of this process (visible or not) whose caption names the printer, on `desktop`
// (null: the calling thread's).
std::vector<HWND> StatusWindows(const std::wstring& printer, HDESK desktop = nullptr);
// Whether `window` and the windows it lies in are shown, read from their styles: under Wine,
// IsWindowVisible answers false for every window of another desktop.
bool Showing(HWND window);
// Puts the calling thread, which has no window yet, on `desktop` through a handle of its own (`own`).
bool MoveThreadToDesktop(HDESK desktop, vig::UniqueDesktop& own);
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

// A job the spooler and the printer both know, followed by a window started hidden for it.
struct FollowedJob {
    std::unique_ptr<SpooledJob> spooled;
    std::future<int> run;
    HWND window = nullptr;
    // A test that stopped early still ends its window, which the future waits for.
    FollowedJob() = default;
    HDESK desktop = nullptr; // where the window runs (null: this thread's desktop)
    FollowedJob(FollowedJob&& other) noexcept
        : spooled(std::move(other.spooled)), run(std::move(other.run)), window(std::exchange(other.window, nullptr)),
          desktop(other.desktop)
    {
    }
    FollowedJob& operator=(FollowedJob&&) = delete;
    // Also a window that never showed the job ends.
    ~FollowedJob();
};

// Ends a window that a test which stopped early left open, before its future waits for it.
struct WindowCloser {
    const HWND& window;
    ~WindowCloser()
    {
        if (window && ::IsWindow(window)) ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    }
};

class StatusWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // PrStartView for the reference printer on a thread of its own, on `desktop` when one is given.
    // `resources`: the resource module of the driver, named as PrStartView gets it.
    static std::future<int> Start(int viewType, std::vector<unsigned char> block = {},
                                  const std::wstring& printer = kPrinter,
                                  const std::wstring& resources = L"PXRES409.DLL", HDESK desktop = nullptr);
    static HWND WaitForWindow(bool visible = true, HDESK desktop = nullptr);
    // A control line to the local simulated printer.
    static bool Sim(const std::string& line, std::string* output = nullptr) { return s_printers.Local({line}, output); }
    // A job spooled and started at the printer, and a window started for it (view type 3) that shows
    // it; the window is null when it did not come. The job has `pages` pages and prints only as the
    // test steps it.
    static FollowedJob FollowJob(HDESK desktop = nullptr, int pages = 12);
    // The library's trace log, as plain text.
    static std::string Log();
    // Waits for the window's thread to end; false after `ms`.
    static bool Ended(std::future<int>& run, int& result, DWORD ms = 20000);
    // The printer's per-user key, as the library's trace names it after a first run of the window.
    static std::wstring PrinterUserKey();
    // The same, with no tray entry and the user's notice settings as the tests expect, whatever an
    // earlier test left: notice 12 (a paper jam, the printer off line) is an error, so those statuses
    // bring up the error layout and its buttons.
    static std::wstring PreparedUserKey();
    // Resource string `id` of a resource module of the simulated driver (the English one by default).
    static std::wstring DriverText(UINT id, const std::wstring& resources = L"PXRES409.DLL");

    static HMODULE s_module;
    static StartViewFn s_startView;
    static SimulatedPrinters s_printers;
};

} // namespace vigtest
