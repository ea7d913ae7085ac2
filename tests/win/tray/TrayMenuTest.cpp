// The tray menu's commands as the window receives them: the status window and the preferences through
// the launcher stand-in, the extra items of the simulated driver's "Menu" description (utility calls,
// a program with a parameter file, the driver update, the ink order), the utility call that the
// window waits for before it ends, and the clean-up when the printer has been deleted.

#include "ReferencePrinter.h"
#include "RegistryValues.h"
#include "TestFiles.h"
#include "TestPrinters.h"
#include "TrayProcess.h"
#include "TrayTestPrinters.h"
#include "win/Handles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vigtest;

constexpr wchar_t kLauncherKey[] = L"Software\\NORVA\\SimLauncher";
constexpr wchar_t kUtilityKey[] = L"Software\\NORVA\\SimUtility";
constexpr wchar_t kVendiKey[] = L"Software\\NORVA\\SimVendi";
constexpr UINT kTrayNotify = WM_USER + 100;

std::vector<std::wstring> LauncherOptions()
{
    std::vector<std::wstring> options;
    DWORD size = 0;
    if (::RegGetValueW(HKEY_CURRENT_USER, kLauncherKey, L"LastOptions", RRF_RT_REG_MULTI_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return options;
    std::wstring data(size / sizeof(wchar_t), L'\0');
    ::RegGetValueW(HKEY_CURRENT_USER, kLauncherKey, L"LastOptions", RRF_RT_REG_MULTI_SZ, nullptr, data.data(), &size);
    for (std::size_t at = 0; at < data.size() && data[at] != L'\0';) {
        const std::size_t end = data.find(L'\0', at);
        options.push_back(data.substr(at, end - at));
        at = end + 1;
    }
    return options;
}

bool HasOption(const wchar_t* option)
{
    for (const std::wstring& o : LauncherOptions())
        if (o == option) return true;
    return false;
}

class TrayMenu : public TrayTest {
protected:
    void SetUp() override
    {
        TrayTest::SetUp();
        if (IsSkipped()) return;
        // The ink-order pop-up program that the ink-order item starts records its start and ends,
        // without a dialog.
        ::SetEnvironmentVariableW(L"PXINKPOP_NOCALL", L"1");
        m_tray = std::make_unique<TrayProcess>(TrayProgramPath(), L"/P \"NORVA PX-S100\"");
        m_window = WaitForTrayWindow(kPrinter);
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override
    {
        m_tray.reset();
        m_log.reset();
        ::SetEnvironmentVariableW(L"PXINKPOP_NOCALL", nullptr);
        TrayTest::TearDown();
    }
    void Command(UINT id) { ::PostMessageW(m_window, WM_COMMAND, id, 0); }

    // On before the program starts, which decides at its start whether it writes its log.
    std::unique_ptr<TrayLogCapture> m_log = std::make_unique<TrayLogCapture>();
    std::unique_ptr<TrayProcess> m_tray;
    HWND m_window = nullptr;
};

TEST_F(TrayMenu, TheStatusWindowAndThePreferencesOpenThroughTheLauncher)
{
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const wchar_t* request;
    };
    const Case cases[] = {
        {"command 900", WM_COMMAND, 900, 0, L"StatusWindow"},
        {"command 901", WM_COMMAND, 901, 0, L"Preferences"},
        {"a double click on the icon", kTrayNotify, 0, WM_LBUTTONDBLCLK, L"StatusWindow"},
    };
    for (const Case& c : cases) {
        const DWORD before = LauncherCalls();
        ::PostMessageW(m_window, c.message, c.wParam, c.lParam);
        EXPECT_EQ(WaitForLauncherRecord(before, L"LastRequest"), c.request) << c.what;
        EXPECT_TRUE(HasOption(L"P=NORVA PX-S100")) << c.what;
        EXPECT_TRUE(HasOption(L"O=USB001")) << c.what;
        EXPECT_TRUE(HasOption(L"M=PX-S100")) << c.what;
        const std::wstring text = ReadString(kLauncherKey, L"LastFileText").value_or(L"");
        const std::wstring lengths = L"/P13 \"NORVA PX-S100\"\n/O6 \"USB001\"\n/M7 \"PX-S100\"\n";
        EXPECT_EQ(text.substr(0, lengths.size()), lengths) << c.what;
        // The launcher deleted the file (the tray program gave it up).
        EXPECT_FALSE(Exists(ReadString(kLauncherKey, L"LastFileName").value_or(L"")));
        EndLauncherWindows();
    }
}

TEST_F(TrayMenu, AProgramItemGetsTheIdentityInAParameterFile)
{
    const DWORD before = LauncherCalls();
    Command(923);
    EXPECT_EQ(WaitForLauncherRecord(before, L"LastRequest"), L"LauncherPanel");
    for (const wchar_t* option : {L"SPL", L"P=NORVA PX-S100", L"M=PX-S100", L"D=NORVA PX-S100 Series", L"O=USB001"})
        EXPECT_TRUE(HasOption(option)) << Narrow(option);
}

TEST_F(TrayMenu, TheDriverUpdateAndInkOrderItemsStartTheirPrograms)
{
    struct Case {
        UINT id;
        const wchar_t* program;
        const wchar_t* argument;
    };
    const Case cases[] = {{924, L"PXUPDATE.EXE", L"/UPDATE"}, {925, L"PXINKPOP.EXE", L"/FU"}};
    for (const Case& c : cases) {
        const DWORD before = LauncherCalls();
        Command(c.id);
        const std::wstring line = WaitForLauncherRecord(before, L"LastCommandLine");
        EXPECT_NE(line.find(c.program), std::wstring::npos) << Narrow(line);
        EXPECT_NE(line.find(c.argument), std::wstring::npos) << Narrow(line);
    }
}

// A head cleaning runs on the window's worker thread; the window ends only after it returns, and a
// second utility command meanwhile is ignored.
TEST_F(TrayMenu, ClosingDuringAHeadCleaningEndsAfterTheCleaning)
{
    ScopedRegValue duration(kUtilityKey, L"CleanHeadMs");
    duration.SetDword(4000);
    DeleteValue(kUtilityKey, L"LastReturn");
    Command(921);
    ASSERT_TRUE(WaitUntil([] {
        return ReadString(kUtilityKey, L"LastCall").value_or(L"") == L"UtCleanHeadW|NORVA PX-S100|";
    }));
    const DWORD calls = ReadDword(kUtilityKey, L"Calls").value_or(0);
    Command(920); // ignored while the cleaning runs
    ::PostMessageW(m_window, WM_CLOSE, 0, 0);
    ::Sleep(1000);
    EXPECT_TRUE(m_tray->Running()) << "ended during the cleaning";
    EXPECT_EQ(ReadString(kUtilityKey, L"LastReturn"), std::nullopt);
    EXPECT_TRUE(m_tray->WaitExit(20000));
    EXPECT_EQ(ReadString(kUtilityKey, L"LastReturn").value_or(L""), L"UtCleanHeadW|NORVA PX-S100|");
    EXPECT_EQ(ReadDword(kUtilityKey, L"Calls").value_or(0), calls);
}

TEST_F(TrayMenu, UtilityCodesThatAreNotCalledLoadTheLibraryOnly)
{
    const DWORD calls = ReadDword(kUtilityKey, L"Calls").value_or(0);
    Command(922);
    EXPECT_TRUE(WaitUntil([&] { return m_log->Has(L"Exit CUtyCall::UtyCallMain"); }, 20000));
    EXPECT_TRUE(m_log->Has(L"default"));
    EXPECT_EQ(ReadDword(kUtilityKey, L"Calls").value_or(0), calls);
    Command(920);
    EXPECT_TRUE(WaitUntil([] {
        return ReadString(kUtilityKey, L"LastCall").value_or(L"") == L"UtPrintNozzleTestPatternW|NORVA PX-S100|";
    }));
}

// The printer leaves the system while its icon is shown: the next click removes the log-on entry, its
// parameter file and the printer key, tells the ink-shop library, and the program ends.
TEST(TrayPrinterDeleted, TheNextClickCleansUpAndEnds)
{
    if (!DriverInstalled(kDriver)) GTEST_SKIP() << "the simulated driver is not installed";
    const std::wstring printer = L"NORVA PX-S100 Deleted";
    ASSERT_TRUE(AddPrinterForDriver(printer, kDriver, kPort));
    const std::wstring data = WriteLogOnEntry(printer, kPort, kModel);
    const std::wstring file = ParameterFileOf(data);
    TrayProcess tray(TrayProgramPath(), data.substr(data.find(L" /FU")));
    const HWND window = WaitForTrayWindow(printer);
    ASSERT_NE(window, nullptr);
    // The window holds its slot before it registers the printer's key.
    std::wstring key;
    ASSERT_TRUE(WaitUntil([&] { return !(key = PrinterKeyPath(printer)).empty(); }));
    ASSERT_TRUE(DeletePrinterByName(printer));
    ::PostMessageW(window, kTrayNotify, 0, WM_RBUTTONDOWN);
    EXPECT_TRUE(tray.WaitExit());
    EXPECT_EQ(ReadString(kRunKey, printer.c_str()), std::nullopt);
    EXPECT_FALSE(Exists(file));
    EXPECT_FALSE(KeyExists(key));
    EXPECT_EQ(ReadString(kVendiKey, L"LastClose").value_or(L""), printer);
    EXPECT_EQ(TrayWindowOf(printer), nullptr);
}

} // namespace
