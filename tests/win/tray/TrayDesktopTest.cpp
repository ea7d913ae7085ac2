// The tray icon on a Wine desktop with a taskbar under Xvfb: clicked with xdotool as a user clicks it.
// A double click opens the status window through the launcher stand-in, a right click the menu (its
// picture goes to the test output), and choosing an extra item runs what it names.

#include "ReferencePrinter.h"
#include "RegistryValues.h"
#include "Screenshot.h"
#include "TestFiles.h"
#include "TrayProcess.h"
#include "TrayTestPrinters.h"
#include "win/Handles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vigtest;

constexpr int kDesktopWidth = 800, kDesktopHeight = 600;
// Where Wine's taskbar puts the only notification icon: measured from the desktop's bottom right.
constexpr int kIconFromRight = 10, kIconFromBottom = 10, kTaskbarHeight = 20;

// Runs a Linux program through /bin/sh (Wine starts Linux programs as they are) and waits for it.
bool RunShell(const std::wstring& command)
{
    std::wstring line = L"/bin/sh -c \"" + command + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) return false;
    const vig::UniqueHandle process(info.hProcess);
    const vig::UniqueHandle thread(info.hThread);
    ::WaitForSingleObject(process.Get(), 30000);
    return true;
}

// xdotool, in the X screen's coordinates: the Wine desktop window lies at the screen's top left.
void Click(int x, int y, int repeat, int button)
{
    RunShell(L"xdotool mousemove " + std::to_wstring(x) + L" " + std::to_wstring(y) + L" click --repeat " +
             std::to_wstring(repeat) + L" --delay 80 " + std::to_wstring(button));
    ::Sleep(500);
}

class TrayDesktop : public TrayTest {
protected:
    // The ink-order pop-up program that the menu's item starts records its start and ends, without a
    // dialog over the desktop.
    void SetUp() override
    {
        TrayTest::SetUp();
        ::SetEnvironmentVariableW(L"PXINKPOP_NOCALL", L"1");
    }
    void TearDown() override
    {
        ::SetEnvironmentVariableW(L"PXINKPOP_NOCALL", nullptr);
        TrayTest::TearDown();
    }
};

TEST_F(TrayDesktop, TheIconIsClickedOnTheTaskbar)
{
    const TrayLogCapture log;
    const std::wstring explorer = L"C:\\windows\\explorer.exe";
    std::wstring commandLine = L"explorer.exe /desktop=vigtray," + std::to_wstring(kDesktopWidth) + L"x" +
                               std::to_wstring(kDesktopHeight) + L" \"" + TrayProgramPath() + L"\" /P \"NORVA PX-S100\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(::CreateProcessW(explorer.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &info));
    const vig::UniqueHandle desktop(info.hProcess);
    const vig::UniqueHandle thread(info.hThread);
    const HWND window = WaitForTrayWindow(kPrinter);
    ASSERT_NE(window, nullptr);
    ::Sleep(2000);
    std::string error;
    EXPECT_FALSE(SaveScreenshot(L"tray-desktop.png", error).empty()) << error;

    // The notification area is the taskbar's right end; the only icon sits there.
    const int iconX = kDesktopWidth - kIconFromRight, iconY = kDesktopHeight - kIconFromBottom;
    DWORD before = LauncherCalls();
    Click(iconX, iconY, 2, 1);
    EXPECT_EQ(WaitForLauncherRecord(before, L"LastRequest"), L"StatusWindow") << "the double click\n"
                                                                             << Narrow(log.Text());
    EndLauncherWindows(L"vigtray");

    Click(iconX, iconY, 1, 3);
    ::Sleep(1000);
    EXPECT_FALSE(SaveScreenshot(L"tray-menu.png", error).empty()) << error;
    // The last two items are owner-drawn, one menu bar high each: "Order Ink..." is the one above the
    // last, which starts the driver's ink-order program (the launcher stand-in under another name).
    // The menu stands on the work area's bottom, above the taskbar, and ends at the desktop's right.
    const int menuBottom = kDesktopHeight - kTaskbarHeight, itemHeight = ::GetSystemMetrics(SM_CYMENU);
    before = LauncherCalls();
    Click(kDesktopWidth - 100, menuBottom - 3 - itemHeight - itemHeight / 2, 1, 1);
    EXPECT_NE(WaitForLauncherRecord(before, L"LastCommandLine").find(L"PXINKPOP.EXE /FU"), std::wstring::npos)
        << "the menu item started nothing";

    ::PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return TrayWindowOf(kPrinter) == nullptr; }, 30000));
    ::WaitForSingleObject(desktop.Get(), 20000);
}

} // namespace
