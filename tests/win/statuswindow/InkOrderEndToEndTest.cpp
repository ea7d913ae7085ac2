// The ink-order reminder from end to end, as the ink-order scenario plays it (sim/printer/scenarios/
// ink-order.scn, its steps sent one by one): while a document prints, black falls through the
// borders; the status window starts the driver's pop-up program (sim/inkpop), which opens the
// ink-order dialog through the library's PrVendiPopUp in its own process. The test works that
// dialog as a user would: a second pop-up for the printer returns at once, "buy now" opens the
// ordering address with the ink levels (caught by Wine's browser hook), "remind me later" keeps
// the reminder quiet until the next border, cancel suppresses it.

#include "StatusWindowFixture.h"

#include "BrowserHook.h"
#include "Screenshot.h"

#include "sim/resmod/InkOrderIds.h"

#include "win/Handles.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

using vigtest::CountOf;
using vigtest::StatusWindowTest;

constexpr wchar_t kDialogCaption[] = L"Order Ink";
constexpr char kDecision[] = "CDetail::PopupInkOrder";

// The ink-order dialog shown by another process; null when none is.
HWND ShownInkOrderDialog()
{
    HWND found = nullptr;
    while ((found = ::FindWindowExW(nullptr, found, L"#32770", kDialogCaption)) != nullptr) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(found, &process);
        if (process != ::GetCurrentProcessId() && ::IsWindowVisible(found)) return found;
    }
    return nullptr;
}

void Click(HWND dialog, int id)
{
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

class InkOrderEndToEndTest : public StatusWindowTest {
protected:
    void SetUp() override
    {
        StatusWindowTest::SetUp();
        m_key = PreparedUserKey();
        ASSERT_FALSE(m_key.empty());
        m_programLog = vigtest::FreshTempDir(L"inkorder-e2e") + L"\\PXINKPOP.LOG";
        ::SetEnvironmentVariableW(L"PXINKPOP_LOG", m_programLog.c_str());
        // This time the program opens the dialog.
        ::SetEnvironmentVariableW(L"PXINKPOP_NOCALL", nullptr);
        vigtest::WriteDword(m_key, L"IoEnablePopup", 1);
        for (int n = 1; n <= 8; ++n) vigtest::DeleteValue(m_key, (L"InkOrderLevel_" + std::to_wstring(n)).c_str());
        for (int n = 1; n <= 6; ++n) vigtest::DeleteValue(m_key, (L"InkOrderLast_" + std::to_wstring(n)).c_str());
        ::DeleteFileW(vig::TraceScope::LogPath().c_str());
    }
    void TearDown() override
    {
        ::SetEnvironmentVariableW(L"PXINKPOP_NOCALL", L"1");
        vigtest::DeleteValue(m_key, L"IoEnablePopup");
        vigtest::DeleteValue(m_key, L"InkOrderDisable");
        if (const HWND dialog = ShownInkOrderDialog()) Click(dialog, IDC_IO_CANCEL);
    }

    std::string ProgramLog() const
    {
        const std::vector<unsigned char> bytes = vigtest::ReadBytes(m_programLog);
        return std::string(bytes.begin(), bytes.end());
    }
    int Starts() const { return CountOf(ProgramLog(), "start "); }
    int Returns() const { return CountOf(ProgramLog(), "outcome PrVendiPopUp returned 1"); }
    int Decisions() const { return CountOf(Log(), kDecision); }
    bool WaitForDecisions(int more) const
    {
        const int seen = Decisions();
        return vig::PumpMessagesUntil([&] { return Decisions() >= seen + more; }, 60000);
    }
    HWND WaitForDialog() const
    {
        HWND dialog = nullptr;
        vig::PumpMessagesUntil([&] { return (dialog = ShownInkOrderDialog()) != nullptr; }, 90000);
        return dialog;
    }
    std::vector<DWORD> StoredLevels() const
    {
        std::vector<DWORD> levels;
        for (int n = 1; n <= 8; ++n)
            levels.push_back(vigtest::ReadDword(m_key, (L"InkOrderLevel_" + std::to_wstring(n)).c_str()).value_or(0));
        return levels;
    }
    // What PrVendSameDrvs starts for the printer: the pop-up program with its options on the command
    // line; its exit code, or -1 when it did not end within a minute.
    static int RunSecondPopup()
    {
        const std::wstring program = vigtest::DriverDirectory() + L"\\PXINKPOP.EXE";
        std::wstring line = L"\"" + program + L"\" /A /T \"AUTO20\" /P \"" + vigtest::kPrinter + L"\" /O\"" +
                            vigtest::kPort + L"\" /D \"" + vigtest::kDriver + L"\" /M \"" + vigtest::kModel + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &info))
            return -1;
        const vig::UniqueHandle process(info.hProcess);
        const vig::UniqueHandle thread(info.hThread);
        DWORD code = 0;
        const bool ended =
            vig::PumpMessagesUntil([&] { return ::WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0; }, 60000);
        return ended && ::GetExitCodeProcess(process.Get(), &code) ? static_cast<int>(code) : -1;
    }
    // The dialog is another process's: it is given a moment to paint first.
    void Screenshot(HWND dialog, const wchar_t* name) const
    {
        ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        vig::PumpMessagesUntil([] { return false; }, 1500);
        std::string error;
        EXPECT_FALSE(vigtest::SaveScreenshot(name, error).empty()) << error;
    }

    std::wstring m_key;
    std::wstring m_programLog;
    const vigtest::MonitoringInterval m_interval{1};
};

TEST_F(InkOrderEndToEndTest, BlackFallingThroughTheBordersWhileADocumentPrints)
{
    const vigtest::BrowserHook browser;
    std::string hookError;
    ASSERT_TRUE(browser.Ready(hookError)) << hookError;
    // ink-order.scn: the family's six inks, ready and full; the newsletter prints; black at 25 asks
    // for nothing.
    ASSERT_TRUE(Sim("model six"));
    struct FourInksAgain {
        ~FourInksAgain() { Sim("model four"); }
    } fourInksAgain;
    vigtest::FollowedJob job = FollowJob(nullptr, 40);
    ASSERT_NE(job.window, nullptr) << Log();
    ASSERT_TRUE(Sim("ink BK 25"));
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return vigtest::ReadDword(m_key, L"InkOrderLast_1") == 25u; }, 60000))
        << Log();
    EXPECT_EQ(StoredLevels(), (std::vector<DWORD>{20, 20, 20, 20, 20, 20, 0, 0})); // the window's start
    EXPECT_EQ(Starts(), 0) << ProgramLog();

    // Black at 19: the reminder for 20 per cent.
    ASSERT_TRUE(Sim("ink BK 19"));
    HWND dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr) << ProgramLog() << "\n" << Log();
    EXPECT_NE(ProgramLog().find("|AUTO20|136464646464|010205030604|010306040705"), std::string::npos) << ProgramLog();
    EXPECT_NE(vigtest::WindowText(::GetDlgItem(dialog, IDC_IO_MESSAGE)).find(L"NV-61 Black"), std::wstring::npos);
    Screenshot(dialog, L"inkorder-e2e-auto20.png");

    // A second pop-up for the printer, while this one is open, returns at once; the window starts
    // no other either.
    EXPECT_EQ(RunSecondPopup(), 0);
    EXPECT_EQ(Returns(), 1) << ProgramLog();
    ASSERT_TRUE(WaitForDecisions(2)) << Log();
    EXPECT_EQ(Starts(), 2) << ProgramLog();
    EXPECT_GE(CountOf(Log(), "InkOrder PopUp is already open"), 1);
    EXPECT_EQ(ShownInkOrderDialog(), dialog);

    // Buy now: the ordering page with the ink levels; the dialog stays.
    Click(dialog, IDC_IO_BUY_NOW);
    ASSERT_TRUE(browser.WaitForOpened(1, 60000)) << ProgramLog();
    const std::wstring opened = browser.Opened().front();
    const std::string shown(opened.begin(), opened.end());
    // The driver's ordering page ("INK_OrderURL"), with the levels the dialog has: black at 19.
    EXPECT_NE(opened.find(L"https://ink.example.test/order?model=PX-S100"), std::wstring::npos) << shown;
    EXPECT_NE(opened.find(L"=19&"), std::wstring::npos) << shown;
    EXPECT_EQ(ShownInkOrderDialog(), dialog);

    // Remind me later: the next border, 10, for every ink; quiet at 15.
    Click(dialog, IDC_IO_REMIND_LATER);
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return Returns() == 2; }, 60000)) << ProgramLog();
    EXPECT_EQ(StoredLevels(), (std::vector<DWORD>{10, 10, 10, 10, 10, 10, 10, 10}));
    ASSERT_TRUE(Sim("ink BK 15"));
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return vigtest::ReadDword(m_key, L"InkOrderLast_1") == 15u; }, 60000));
    ASSERT_TRUE(WaitForDecisions(2)) << Log();
    EXPECT_EQ(Starts(), 2) << ProgramLog();
    EXPECT_EQ(ShownInkOrderDialog(), nullptr);

    // Black at 8: the reminder for 10 per cent. Cancel suppresses reminders. (The scenario's low-ink
    // warning is left out: its package window, the ink monitor's, is not this test's.)
    ASSERT_TRUE(Sim("ink BK 8"));
    dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr) << ProgramLog() << "\n" << Log();
    EXPECT_NE(ProgramLog().find("|AUTO10|086464646464|"), std::string::npos) << ProgramLog();
    Screenshot(dialog, L"inkorder-e2e-auto10.png");
    Click(dialog, IDC_IO_CANCEL);
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return Returns() == 3; }, 60000)) << ProgramLog();
    EXPECT_EQ(vigtest::ReadDword(m_key, L"InkOrderDisable"), 1u);
    ASSERT_TRUE(Sim("ink BK 4"));
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return vigtest::ReadDword(m_key, L"InkOrderLast_1") == 4u; }, 60000));
    ASSERT_TRUE(WaitForDecisions(2)) << Log();
    EXPECT_EQ(Starts(), 3) << ProgramLog();
}

} // namespace
