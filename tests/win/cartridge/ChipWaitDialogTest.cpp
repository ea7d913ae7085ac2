// The wait dialog of a job held in the cartridge check, run directly on a real progress meter that
// follows a job of the simulated six-ink printer, with a recording window as the status window: the
// plain check (a data file without the regional rule) and the regional one (the nation's warning and
// schedule), the positions read, the warning shown and answered by messages, and the stored date.
#include "DialogDriver.h"
#include "PrinterKeyValues.h"
#include "RecordingWindow.h"
#include "ReferencePrinter.h"
#include "RegistryValues.h"
#include "SimulatedPrinters.h"
#include "TestFiles.h"
#include "WaitingJob.h"

#include "base/CBaseInfo.h"
#include "base/WindowMessages.h"
#include "cartridge/CChipWaitDialog.h"
#include "resource/ResourceModule.h"
#include "win/Handles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using vig::CChipWaitDialog;

// Two test values live below this key in different places: Debug_Nation is written without naming
// a hive, DebugSysTimeStr under HKEY_LOCAL_MACHINE. The suite's teardown must delete them with the
// same arguments.
constexpr wchar_t kDebugKey[] = L"Software\\Norva\\VIG3\\Debug";
// Doubles as the mark by which MatchWarning recognises a warning among the thread's windows.
constexpr int kGoOnButton = 32102;
constexpr int kFirstText = 32110;
// The first text of the default warning (template 132) and of family 1's (template 133).
constexpr UINT kDefaultText = 33000;
constexpr UINT kFamily1Text = 33200;

// Differs from the two real answers, IDCANCEL (2) and kGoOnButton, so Run can tell "no warning may
// appear" from a button to click.
constexpr int kNoAnswer = 0;

// Carries the result out of the enumeration callback through its LPARAM; `found` stays null when
// no window matches.
struct WarningSearch {
    HWND found;
};

// Returning TRUE goes on to the next window; FALSE ends the enumeration at the first match.
BOOL CALLBACK MatchWarning(HWND window, LPARAM data)
{
    // A warning that exists but is still hidden is passed over, so the driver's step finds it on a
    // later call, once it can be seen.
    if (!::IsWindowVisible(window) || !::GetDlgItem(window, kGoOnButton)) return TRUE;
    reinterpret_cast<WarningSearch*>(data)->found = window;
    return FALSE;
}

// The warning this thread shows; null while there is none.
HWND ShownWarning()
{
    WarningSearch search{nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), &MatchWarning, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Gives the expected text straight from the module. The zeroed buffer makes an unknown id an empty
// string, and a text longer than 511 characters would be cut.
std::wstring ModuleString(HMODULE module, UINT id)
{
    wchar_t text[512] = {};
    ::LoadStringW(module, id, text, 512);
    return text;
}

// The simulator, the modules and the two data files are made once for the suite. The printer's
// state, the stored date and the start of the log are set afresh for each test.
class ChipWaitDialogTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The static owners keep both modules loaded while the dialogs use them as the current
        // ones; the tests also read their expected texts from s_english.
        s_english = vig::LoadResourceModule(vigtest::ProgramDir() + L"\\PXRES409.DLL");
        s_bitmaps = vig::LoadResourceModule(vigtest::ProgramDir() + L"\\PXBMP.DLL");
        vig::SetCurrentResourceModule(s_english.Get());
        vig::SetCurrentBitmapModule(s_bitmaps.Get());
        // The printer whose data file names the cartridges in the warning.
        vig::CBaseInfo::Instance().SetPrinterInformation(vigtest::kPrinter, vigtest::kDriver, vigtest::kPort,
                                                         vigtest::kModel, nullptr, nullptr);
        std::string error;
        // The model command is sent only after a successful start. The outcome is kept and
        // asserted in SetUp, so each test reports why it could not run.
        s_started = s_printers.Start(error) && s_printers.Local({"model six"});
        s_error = error;
        const std::wstring dir = vigtest::FreshTempDir(L"chipwait");
        s_plainFile = dir + L"\\PLAIN.INI";
        s_regionalFile = dir + L"\\REGIONAL.INI";
        vigtest::WriteProfileFile(s_plainFile, "[CHIP]\r\nIInum=6\r\n");
        // MKIWT=1 is the one difference from the plain file, so a different outcome between the
        // two comes from the regional rule.
        vigtest::WriteProfileFile(s_regionalFile, "[CHIP]\r\nIInum=6\r\nMKIWT=1\r\n");
    }
    static void TearDownTestSuite()
    {
        s_printers.Stop();
        // The current modules are cleared here because the static owners free them only when the
        // process ends.
        vig::SetCurrentResourceModule(nullptr);
        vig::SetCurrentBitmapModule(nullptr);
        // The forced nation and date are registry values, which would outlive the process and act
        // on later runs.
        vigtest::DeleteValue(kDebugKey, L"Debug_Nation");
        vigtest::DeleteValue(kDebugKey, L"DebugSysTimeStr", HKEY_LOCAL_MACHINE);
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_started) << s_error;
        ASSERT_TRUE(s_printers.Reset());
        // An existing printer key is used as it is; one is made only where none is found, because
        // the stored date needs a place.
        m_key = vigtest::PrinterKey();
        if (m_key.empty())
            m_key = vigtest::MakePrinterKey(vigtest::kLocalList, L"P0000000000000077", vigtest::kPrinter);
        // Without this, a date stored by an earlier test could make a check look already done
        // today.
        vigtest::DeleteValue(m_key, L"ChipLastCheck");
        // Fixes today as 5 March 2008. The dialog stores the same day as "2008,0003,0005", with
        // month and day padded to four digits.
        vigtest::WriteString(kDebugKey, L"DebugSysTimeStr", L"2008,3,5", HKEY_LOCAL_MACHINE);
        // The log keeps growing across tests; this offset separates the part that belongs to the
        // current one.
        m_logStart = s_printers.Log().size();
    }
    void TearDown() override
    {
        if (HasFailure()) std::printf("simulator log:\n%s\n", s_printers.Log().substr(m_logStart).c_str());
    }

    // The chip requests the printer got since the test began, as "ii slot N".
    std::vector<std::string> ChipRequests() const
    {
        const std::string log = s_printers.Log().substr(m_logStart);
        std::vector<std::string> requests;
        // "ii slot " has eight characters, so taking nine adds a single digit, as in "ii slot 2".
        // The next search starts one character on, so it cannot find the same entry again.
        for (std::size_t at = log.find("ii slot "); at != std::string::npos; at = log.find("ii slot ", at + 1))
            requests.push_back(log.substr(at, 9));
        return requests;
    }

    // Runs the wait dialog for a job held in the check; a warning that shows is answered with
    // `answer` (kNoAnswer: none is expected) and its first text is left in `firstText`.
    int Run(const std::wstring& dataFile, int answer, std::wstring* firstText = nullptr)
    {
        vigtest::RecordingWindow owner({vig::WM_PROGRESSIF_WAIT, vig::WM_PROGRESSIF_STATUS});
        vigtest::WaitingJob job;
        // ADD_FAILURE with a return value is used since a fatal ASSERT works only in functions
        // that return void.
        if (!job.Start(s_printers, "chip", owner)) {
            ADD_FAILURE() << "the job does not wait: " << s_printers.LocalJobs();
            return -1;
        }
        bool warned = false;
        // The driver must exist before DoModal, which blocks until the dialog ends. The step
        // ignores the window it is given and looks for the go-on button, and false means it wants
        // to be called again.
        vigtest::DialogDriver driver(owner.Handle(), [&](HWND) {
            const HWND warning = ShownWarning();
            if (!warning) return false;
            warned = true;
            EXPECT_EQ(::GetWindow(warning, GW_OWNER), owner.Handle());
            if (firstText) *firstText = vigtest::Text(::GetDlgItem(warning, kFirstText));
            // An unexpected warning is cancelled too, as DoModal would otherwise not return; the
            // comparison of `warned` below then reports it.
            vigtest::Click(warning, answer == kNoAnswer ? IDCANCEL : answer);
            return true;
        });
        CChipWaitDialog dialog(owner.Handle());
        const int result = dialog.DoModal(vigtest::kPrinter, dataFile, &job.Meter());
        EXPECT_EQ(warned, answer != kNoAnswer);
        return result;
    }

    static inline vigtest::SimulatedPrinters s_printers;
    static inline vig::UniqueModule s_english;
    static inline vig::UniqueModule s_bitmaps;
    static inline bool s_started = false;
    static inline std::string s_error;
    static inline std::wstring s_plainFile;
    static inline std::wstring s_regionalFile;
    std::wstring m_key;
    std::size_t m_logStart = 0;
};

// No driver runs here, so each call has to return by itself; a warning that did open would hold
// the test.
TEST_F(ChipWaitDialogTest, WithoutAMeterOrAPrinterThereIsNoDecision)
{
    vigtest::RecordingWindow owner({});
    CChipWaitDialog noMeter(owner.Handle());
    EXPECT_EQ(noMeter.DoModal(vigtest::kPrinter, s_plainFile, nullptr), CChipWaitDialog::kNoDecision);
    vig::CProgressMeter meter;
    CChipWaitDialog noPrinter(owner.Handle());
    EXPECT_EQ(noPrinter.DoModal(L"", s_plainFile, &meter), CChipWaitDialog::kNoDecision);
    // A meter that follows no job reports no wait reason.
    CChipWaitDialog noWait(owner.Handle());
    EXPECT_EQ(noWait.DoModal(vigtest::kPrinter, s_plainFile, &meter), CChipWaitDialog::kNoDecision);
}

TEST_F(ChipWaitDialogTest, ThePlainCheckFollowsTheRcCode)
{
    // `sim` holds the printer commands sent after a reset, `chipRequests` the chip reads expected
    // in the log. An empty list says the decision came without reading a chip, as when the printer
    // gives its own verdict.
    struct Case {
        const char* what;
        std::vector<std::string> sim;
        int answer;
        int result;
        std::vector<std::string> chipRequests;
    } cases[] = {
        {"no RC code: no check", {"set logocheck 0x02"}, kNoAnswer, CChipWaitDialog::kNoDecision, {}},
        {"the printer's verdict fails cyan", {"cartridge CY foreign"}, kGoOnButton, CChipWaitDialog::kGoOn, {}},
        {"RC 0x41 names black only, which passes",
         {"set logocheck 0x02", "set rccode 0x41"},
         kNoAnswer,
         CChipWaitDialog::kGoOn,
         {}},
        {"no verdict: only the RC code's chips are read",
         {"cartridge CY foreign", "set logocheck none"},
         IDCANCEL,
         CChipWaitDialog::kCancelJob,
         {"ii slot 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reset undoes the previous case's settings, such as its logocheck value, and the new
        // log start keeps its chip requests out of the count.
        ASSERT_TRUE(s_printers.Reset());
        m_logStart = s_printers.Log().size();
        ASSERT_TRUE(s_printers.Local(c.sim));
        std::wstring firstText;
        EXPECT_EQ(Run(s_plainFile, c.answer, &firstText), c.result);
        EXPECT_EQ(ChipRequests(), c.chipRequests);
        if (c.answer != kNoAnswer) {
            EXPECT_EQ(firstText, ModuleString(s_english.Get(), kDefaultText)) << "the default warning";
        }
    }
    // SetUp deleted the value, so one of the cases must have stored it; which one is not told
    // here.
    EXPECT_EQ(vigtest::ReadString(m_key, L"ChipLastCheck"), std::optional<std::wstring>(L"2008,0003,0005"));
}

TEST_F(ChipWaitDialogTest, TheNationChoosesTheWarningAndTheSchedule)
{
    // `firstText` is 0 where no warning is expected, and a null `lastCheckAfter` means that no
    // date may be stored. With today at 2008,3,5, a daily check last done on the 4th is due and
    // the date moves to the 5th; a weekly one done on the 1st is four days old and the date stays.
    struct Case {
        const char* what;
        const wchar_t* nation;
        const wchar_t* lastCheck; // null: none stored
        std::vector<std::string> sim;
        int answer;
        int result;
        UINT firstText;
        const wchar_t* lastCheckAfter;
    } cases[] = {
        {"244: the printer asks for position 2, which fails: family 1",
         L"244",
         nullptr,
         {"set logocheck 0x04", "set rccode 0x04"},
         IDCANCEL,
         CChipWaitDialog::kCancelJob,
         kFamily1Text,
         nullptr},
        {"244: the printer asks for nothing",
         L"244",
         nullptr,
         {"set logocheck 0x04"},
         kNoAnswer,
         CChipWaitDialog::kNoDecision,
         0,
         nullptr},
        {"122 daily, checked today, no RC code: not due",
         L"122",
         L"2008,0003,0005",
         {"set logocheck 0x04"},
         kNoAnswer,
         CChipWaitDialog::kNoDecision,
         0,
         L"2008,0003,0005"},
        {"122 daily, checked today, RC 0x01: checks anyway",
         L"122",
         L"2008,0003,0005",
         {"set logocheck 0x01", "set rccode 0x01"},
         kGoOnButton,
         CChipWaitDialog::kGoOn,
         kFamily1Text,
         L"2008,0003,0005"},
        {"122 daily, checked yesterday: due, all six judged",
         L"122",
         L"2008,0003,0004",
         {"set logocheck 0x20"},
         kGoOnButton,
         CChipWaitDialog::kGoOn,
         kFamily1Text,
         L"2008,0003,0005"},
        {"11 weekly, checked four days ago: not due",
         L"11",
         L"2008,0003,0001",
         {"set logocheck 0x20"},
         kNoAnswer,
         CChipWaitDialog::kNoDecision,
         0,
         L"2008,0003,0001"},
        {"a nation not in the table: the printer decides, default warning",
         L"1",
         nullptr,
         {"set logocheck 0x01", "set rccode 0"},
         kGoOnButton,
         CChipWaitDialog::kGoOn,
         kDefaultText,
         L"2008,0003,0005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(s_printers.Reset());
        vigtest::WriteString(kDebugKey, L"Debug_Nation", c.nation);
        // The value is written or deleted in each case, because the case before may have left a
        // date behind.
        if (c.lastCheck)
            vigtest::WriteString(m_key, L"ChipLastCheck", c.lastCheck);
        else
            vigtest::DeleteValue(m_key, L"ChipLastCheck");
        ASSERT_TRUE(s_printers.Local(c.sim));
        std::wstring firstText;
        EXPECT_EQ(Run(s_regionalFile, c.answer, &firstText), c.result);
        if (c.firstText != 0) {
            EXPECT_EQ(firstText, ModuleString(s_english.Get(), c.firstText));
        }
        const std::optional<std::wstring> stored = vigtest::ReadString(m_key, L"ChipLastCheck");
        // Comparing optionals keeps a missing value apart from an empty one.
        EXPECT_EQ(stored, c.lastCheckAfter ? std::optional<std::wstring>(c.lastCheckAfter) : std::nullopt);
    }
}

} // namespace
