// Every window of the status window and its alerts lies whole inside the work area, on Wine desktops
// of 1024 x 768 and 800 x 600 with a taskbar: the status window's layouts (progress, progress with the
// tips folded, pop-up, detail) and each alert over it, starting from a remembered place near the
// bottom right corner and from the default place. A picture of each state goes to the test output.

#include "StatusWindowFixture.h"

#include "RegistryValues.h"
#include "Screenshot.h"

#include "win/Handles.h"

#include <windows.h>

#include <cstdio>
#include <future>
#include <string>
#include <vector>

namespace {

using vigtest::FollowedJob;
using vigtest::StatusWindowTest;

constexpr wchar_t kDesktopsKey[] = L"Software\\Wine\\Explorer\\Desktops";
constexpr int kStopButton = 308;
constexpr int kTipsButton = 317;
constexpr int kTipText = 318;

// A Wine desktop of its own, `width` x `height` with a taskbar. Wine's desktop process takes the size
// and the taskbar from the prefix's settings for the desktop's name when the desktop's first thread
// asks for it; the taskbar then takes its height off the monitor's work area, as on Windows.
class TaskbarDesktop {
public:
    TaskbarDesktop(int width, int height)
        : m_name(L"vigworkarea" + std::to_wstring(width) + L"x" + std::to_wstring(height))
    {
        vigtest::WriteString(kDesktopsKey, m_name.c_str(), std::to_wstring(width) + L"x" + std::to_wstring(height));
        vigtest::WriteDword(std::wstring(kDesktopsKey) + L"\\" + m_name, L"EnableShell", 1);
        m_desktop.Reset(::CreateDesktopW(m_name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr));
    }
    ~TaskbarDesktop()
    {
        m_desktop.Reset();
        vigtest::DeleteValue(kDesktopsKey, m_name.c_str());
        vigtest::DeleteTree(std::wstring(kDesktopsKey) + L"\\" + m_name);
    }
    TaskbarDesktop(const TaskbarDesktop&) = delete;
    TaskbarDesktop& operator=(const TaskbarDesktop&) = delete;

    HDESK Handle() const { return m_desktop.Get(); }

    // The work area and the whole of the desktop's monitor, as a thread on the desktop sees them,
    // once the taskbar has taken its part (false when it did not). Under Wine SPI_GETWORKAREA answers
    // for the process's first desktop only; the monitor's work area is what it gives on Windows.
    bool Measure(RECT& work, RECT& monitor) const
    {
        return std::async(
                   std::launch::async,
                   [&] {
                       vig::UniqueDesktop own;
                   if (!vigtest::MoveThreadToDesktop(m_desktop.Get(), own)) return false;
                       ::GetDesktopWindow();
                       return vig::PumpMessagesUntil(
                           [&] {
                               MONITORINFO info{};
                               info.cbSize = sizeof info;
                               if (!::GetMonitorInfoW(::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info))
                                   return false;
                               work = info.rcWork;
                               monitor = info.rcMonitor;
                               return work.bottom < monitor.bottom;
                           },
                           20000);
                   })
            .get();
    }

private:
    std::wstring m_name;
    vig::UniqueDesktop m_desktop;
};

struct ShownWindows {
    std::vector<HWND> found;
};

BOOL CALLBACK CollectShown(HWND window, LPARAM data)
{
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == ::GetCurrentProcessId() && vigtest::Showing(window))
        reinterpret_cast<ShownWindows*>(data)->found.push_back(window);
    return TRUE;
}

// The shown top-level windows of this process on `desktop`.
std::vector<HWND> Shown(HDESK desktop)
{
    ShownWindows shown;
    ::EnumDesktopWindows(desktop, &CollectShown, reinterpret_cast<LPARAM>(&shown));
    return shown.found;
}

// A shown window of this process on `desktop` other than `except`; null after 30 s.
HWND WaitForOtherWindow(HDESK desktop, HWND except)
{
    HWND found = nullptr;
    vig::PumpMessagesUntil(
        [&] {
            for (HWND window : Shown(desktop))
                if (window != except) found = window;
            return found != nullptr;
        },
        30000);
    return found;
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::string Describe(const RECT& rect)
{
    char text[96] = {};
    std::snprintf(text, sizeof text, "(%ld, %ld)-(%ld, %ld)", rect.left, rect.top, rect.right, rect.bottom);
    return text;
}

class WorkAreaTest : public StatusWindowTest {
protected:
    void SetUp() override
    {
        StatusWindowTest::SetUp();
        // A paper jam is an error: the printing window turns into the pop-up for it.
        m_key = PreparedUserKey();
        ASSERT_FALSE(m_key.empty());
    }

    // Every shown window on the desktop lies inside the work area; the picture is `shot`-`state`.png.
    void ExpectInside(const std::string& shot, const std::string& state) const
    {
        SCOPED_TRACE(shot + ", " + state);
        // The picture only: the windows' thread paints what the last change uncovered.
        vig::PumpMessagesFor(500);
        std::string error;
        EXPECT_FALSE(vigtest::SaveScreenshot(std::wstring(shot.begin(), shot.end()) + L"-" +
                                                 std::wstring(state.begin(), state.end()) + L".png",
                                             error)
                         .empty())
            << error;
        const std::vector<HWND> windows = Shown(m_desktop);
        EXPECT_FALSE(windows.empty());
        for (HWND window : windows) {
            RECT rect{};
            ::GetWindowRect(window, &rect);
            const bool inside = rect.left >= m_work.left && rect.top >= m_work.top && rect.right <= m_work.right &&
                                rect.bottom <= m_work.bottom;
            EXPECT_TRUE(inside) << "\"" << Narrow(vigtest::WindowText(window)) << "\" at " << Describe(rect)
                                << ", the work area " << Describe(m_work);
        }
    }

    // Where the window starts: the remembered place near the work area's bottom right corner, where
    // a person may have left it, or none saved (the default place of each layout).
    void Remember(bool remembered) const
    {
        if (remembered) {
            vigtest::WriteDword(m_key, L"PopupPOSX", static_cast<DWORD>(m_work.right - 150));
            vigtest::WriteDword(m_key, L"PopupPOSY", static_cast<DWORD>(m_work.bottom - 80));
        } else {
            vigtest::DeleteValue(m_key, L"PopupPOSX");
            vigtest::DeleteValue(m_key, L"PopupPOSY");
        }
    }

    // The printing window, its tips folded and shown, each alert over it, the pop-up and back.
    void PrintingLayouts(const std::string& shot)
    {
        ASSERT_TRUE(s_printers.Reset());
        FollowedJob job = FollowJob(m_desktop);
        ASSERT_NE(job.window, nullptr) << Log();
        const HWND window = job.window;
        ExpectInside(shot, "progress");
        for (int fold = 0; fold < 2; ++fold) {
            DWORD_PTR answer = 0;
            ASSERT_NE(::SendMessageTimeoutW(window, WM_COMMAND, kTipsButton, 0, SMTO_NORMAL, 10000, &answer), 0);
            ExpectInside(shot, vigtest::Showing(::GetDlgItem(window, kTipText)) ? "progress-tips" : "progress-folded");
        }

        const struct {
            const char* name;
            const char* fault; // what brings the alert up besides the wait reason
            const char* reason;
            const char* mend; // what ends it at the printer, or
            int button;       // the button that ends it
        } alerts[] = {
            {"cd-dvd-tray-alert", "set cdtray out", "cdtray", "set cdtray in", 0},
            {"feeder-tray-alert", "set feedtray out", "feedtray", "set feedtray in", 0},
            {"stacker-check", "set stacker closed", "stacker", "set stacker open", 0},
            {"scrape-alert", nullptr, "scrape", nullptr, 31310},
            {"double-sided-dialog", nullptr, "duplex", nullptr, 309},
        };
        for (const auto& alert : alerts) {
            SCOPED_TRACE(alert.name);
            if (alert.fault) {
                ASSERT_TRUE(Sim(alert.fault));
            }
            ASSERT_TRUE(Sim(std::string("job wait add ") + alert.reason));
            const HWND dialog = WaitForOtherWindow(m_desktop, window);
            ASSERT_NE(dialog, nullptr) << Log();
            ExpectInside(shot, alert.name);
            if (alert.mend) {
                ASSERT_TRUE(Sim(alert.mend));
            } else {
                ::PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(alert.button), 0);
            }
            ASSERT_TRUE(
                vig::PumpMessagesUntil([&] { return !::IsWindow(dialog) || !vigtest::Showing(dialog); }, 30000))
                << Log();
            ASSERT_TRUE(vig::PumpMessagesUntil([&] { return vigtest::Showing(window); }, 30000)) << Log();
        }

        ASSERT_TRUE(Sim("preset paperjam"));
        ASSERT_TRUE(vig::PumpMessagesUntil(
            [&] { return vigtest::Showing(::GetDlgItem(window, vigtest::kStatusMessage)); }, 30000))
            << Log();
        ExpectInside(shot, "popup");
        ASSERT_TRUE(Sim("preset printing"));
        ASSERT_TRUE(vig::PumpMessagesUntil(
            [&] { return vigtest::Showing(::GetDlgItem(window, kStopButton)); }, 30000))
            << Log();
        ExpectInside(shot, "progress-again");
    }

    // The window a pop-up request opens while black runs low: the detail layout in the pop-up place.
    void DetailLayout(const std::string& shot)
    {
        ASSERT_TRUE(s_printers.Reset());
        ASSERT_TRUE(Sim("ink BK 8"));
        ASSERT_TRUE(Sim("warn add 0x10"));
        std::future<int> run = Start(1, {}, vigtest::kPrinter, L"PXRES409.DLL", m_desktop);
        HWND window = WaitForWindow(true, m_desktop);
        const vigtest::WindowCloser closer{window};
        ASSERT_NE(window, nullptr) << Log();
        ExpectInside(shot, "detail");
        ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        int result = -1;
        EXPECT_TRUE(Ended(run, result));
        window = nullptr;
    }

    std::wstring m_key;
    HDESK m_desktop = nullptr;
    RECT m_work{};
};

TEST_F(WorkAreaTest, EveryWindowLiesInsideTheWorkAreaInEachLayoutAndAlert)
{
    const vigtest::MonitoringInterval fast(2);
    const struct {
        int width, height;
    } sizes[] = {{1024, 768}, {800, 600}};
    for (const auto& size : sizes) {
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name);
        const TaskbarDesktop desktop(size.width, size.height);
        ASSERT_NE(desktop.Handle(), nullptr);
        RECT monitor{};
        ASSERT_TRUE(desktop.Measure(m_work, monitor)) << "no taskbar on the desktop";
        EXPECT_EQ(monitor.right, size.width);
        EXPECT_EQ(monitor.bottom, size.height);
        m_desktop = desktop.Handle();
        for (const bool remembered : {true, false}) {
            const std::string shot = "workarea-" + name + (remembered ? "-remembered" : "-default");
            Remember(remembered);
            PrintingLayouts(shot);
            if (HasFatalFailure()) return;
            Remember(remembered);
            DetailLayout(shot);
            if (HasFatalFailure()) return;
        }
        m_desktop = nullptr;
    }
}

} // namespace
