// The cartridge information dialog against the simulated six-ink printers: it reads each position's
// chip over a command channel of its own, held only while it runs, and shows what the chips say,
// read back here control by control; a picture of it in English and in German.
#include "ReferencePrinter.h"
#include "Screenshot.h"
#include "SimulatedPrinters.h"
#include "TestFiles.h"

#include "portable/ids/ControlIds.h"
#include "resource/ResourceModule.h"
#include "win/Handles.h"
#include "window/CInkInfoDlg.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace vigtest;
using vig::CInkInfoDlg;

// The six positions are read long before this.
constexpr DWORD kFilledMs = 60000;
// The model six's ink codes, slot by slot (BK CY LC MA LM YE), the last one without an icon.
constexpr vig::InkInfoCodes kInkCodes{1, 3, 6, 4, 7, 0x0002};

// Equality and the stream operator below let EXPECT_EQ compare a whole position at once and print
// both sides when they differ.
struct Row {
    std::wstring date, name, number, verdict;
    bool icon = false;
};

bool operator==(const Row& a, const Row& b)
{
    return a.date == b.date && a.name == b.name && a.number == b.number && a.verdict == b.verdict && a.icon == b.icon;
}

// It stands in the same namespace as Row, so the test library finds it by argument lookup when it
// prints a failed comparison.
std::ostream& operator<<(std::ostream& out, const Row& row)
{
    // Each wide character is cut to one char, so text outside ASCII prints wrongly here; the
    // comparison itself works on the wide strings and is not affected.
    auto narrow = [](const std::wstring& text) { return std::string(text.begin(), text.end()); };
    return out << "{" << narrow(row.date) << " | " << narrow(row.name) << " | " << narrow(row.number) << " | "
               << narrow(row.verdict) << " | " << (row.icon ? "icon" : "no icon") << "}";
}

std::wstring ItemText(HWND dialog, int id)
{
    // The zeroed buffer makes a control that is absent or still blank read as an empty string,
    // which the wait in Run relies on. Text beyond 255 characters is cut.
    wchar_t text[256] = {};
    ::GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

std::wstring Caption(HWND window)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

// What one run of the dialog showed once its last row was filled.
struct Shown {
    // Says that a dialog window was seen, not that its rows are complete: after a timeout the rows
    // hold whatever the controls showed then.
    bool found = false;
    std::wstring caption;
    std::array<Row, 6> rows;
};

// Carries the result out of the enumeration callback through its LPARAM; `found` stays null when
// no window matches.
struct Search {
    DWORD thread;
    HWND found;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<Search*>(data);
    wchar_t name[32] = {};
    ::GetClassNameW(window, name, 32);
    // #32770 is the class Windows gives its dialog boxes. The visibility test passes over a dialog
    // that has been created but not yet shown.
    if (std::wstring(name) == L"#32770" && ::IsWindowVisible(window)) {
        search->found = window;
        // FALSE ends the enumeration at the first match; going on could overwrite it with a later
        // one.
        return FALSE;
    }
    return TRUE;
}

// The simulator and the resource modules are static, so they are started and loaded once for the
// whole suite. Each test resets the simulator and remembers how long the log is, so that it reads
// its own entries.
class InkInfoDialogTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The digits in the names are Windows language identifiers in hexadecimal: 409 is English
        // (United States), 407 is German.
        s_english = vig::LoadResourceModule(ProgramDir() + L"\\PXRES409.DLL");
        s_german = vig::LoadResourceModule(ProgramDir() + L"\\PXRES407.DLL");
        s_bitmaps = vig::LoadResourceModule(ProgramDir() + L"\\PXBMP.DLL");
        vig::SetCurrentBitmapModule(s_bitmaps.Get());
        // English stays the current module for the whole suite; the German test hands its own
        // module to the dialog instead.
        vig::SetCurrentResourceModule(s_english.Get());
        std::string error;
        // The reason is kept as text and raised by SetUp, so that each test fails with it.
        if (!s_printers.Start(error)) s_error = error;
    }
    static void TearDownTestSuite()
    {
        // The current modules are cleared before the handles are released, so that neither setting
        // still names an unloaded module.
        vig::SetCurrentBitmapModule(nullptr);
        vig::SetCurrentResourceModule(nullptr);
        s_printers.Stop();
        for (vig::UniqueModule* module : {&s_english, &s_german, &s_bitmaps}) module->Reset();
    }

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test opens a dialog
        // without its modules or simulator.
        ASSERT_TRUE(s_error.empty()) << s_error;
        ASSERT_TRUE(s_english && s_german && s_bitmaps);
        ASSERT_TRUE(s_printers.Reset());
        ASSERT_TRUE(s_printers.Control({"printer local", "model six", "printer net", "model six"}));
        // Taken after the reset and the model commands, so that the offset skips what the setup
        // itself logged.
        m_logStart = s_printers.Log().size();
    }
    void TearDown() override
    {
        if (HasFailure()) std::printf("simulator log:\n%s\n", s_printers.Log().substr(m_logStart).c_str());
    }

    // Runs the dialog on this thread; another reads it back once the last row is filled, saves a
    // picture when `picture` is named, and closes it.
    Shown Run(const std::wstring& printer, HMODULE resources, std::int64_t logoResult, const std::wstring& picture)
    {
        Shown shown;
        // Taken before the reader starts: inside the lambda the same call would return the
        // reader's own thread, which has no dialog.
        const DWORD thread = ::GetCurrentThreadId();
        std::atomic<bool> closed{false};
        std::thread reader([&] {
            HWND dialog = nullptr;
            const DWORD start = ::GetTickCount();
            // The unsigned difference stays right even when the tick count wraps round to zero
            // during the wait.
            while (::GetTickCount() - start < kFilledMs) {
                Search search{thread, nullptr};
                ::EnumThreadWindows(thread, &FindDialog, reinterpret_cast<LPARAM>(&search));
                dialog = search.found;
                // Index 5 is the last position. A verdict such as "Not known" is text as well, so
                // chips that cannot be read still end the wait.
                if (dialog && !ItemText(dialog, vig::kIdcChipVerdicts[5]).empty()) break;
                ::Sleep(100);
            }
            if (dialog) {
                shown.found = true;
                shown.caption = Caption(dialog);
                // The dialog's modal loop on the other thread answers these reads. `shown` needs
                // no lock, because Run touches it again only after the join. An icon handle of 0
                // means that the control has no icon.
                for (std::size_t r = 0; r < 6; ++r) {
                    shown.rows[r] = {ItemText(dialog, vig::kIdcChipDates[r]), ItemText(dialog, vig::kIdcChipNames[r]),
                                     ItemText(dialog, vig::kIdcChipNumbers[r]),
                                     ItemText(dialog, vig::kIdcChipVerdicts[r]),
                                     ::SendDlgItemMessageW(dialog, vig::kIdcInkIcons[r], STM_GETICON, 0, 0) != 0};
                }
                if (!picture.empty()) {
                    std::string error;
                    // EXPECT and not ASSERT: a fatal failure would leave the lambda before
                    // WM_CLOSE is posted, and DoModal would go on running.
                    EXPECT_FALSE(SaveScreenshot(picture, error).empty()) << error;
                }
                // While it runs the dialog holds its channel.
                m_openWhileRunning = OpenChannels();
                ::PostMessageW(dialog, WM_CLOSE, 0, 0);
            }
            closed = true;
        });
        CInkInfoDlg dialog(nullptr, resources);
        // Without a logo result the argument is left out, so the shorter call is tested too; the
        // verdicts then follow the logo each chip reports.
        const int result = logoResult == CInkInfoDlg::kNoLogoResult
                               ? dialog.DoModal(printer, DriverDirectory() + L"\\PXS100.INI", kInkCodes)
                               : dialog.DoModal(printer, DriverDirectory() + L"\\PXS100.INI", kInkCodes, logoResult);
        // The reader writes to `shown` and m_openWhileRunning by reference, so it must have ended
        // before either is used or goes out of scope.
        reader.join();
        EXPECT_EQ(result, CInkInfoDlg::kClosed);
        return shown;
    }

    // Channels opened and not closed since the test began, by the simulator's log.
    int OpenChannels() const
    {
        const std::string log = s_printers.Log().substr(m_logStart);
        int open = 0;
        // The first arrow after "open 0x" belongs to that entry, so "open 0x4 -> ok" adds one and
        // an open with another outcome adds nothing. A later "close -> ok" brings the count back
        // to 0.
        for (std::size_t at = log.find("open 0x"); at != std::string::npos; at = log.find("open 0x", at + 1))
            if (log.compare(log.find("->", at), 5, "-> ok") == 0) ++open;
        for (std::size_t at = log.find("close -> ok"); at != std::string::npos; at = log.find("close -> ok", at + 1))
            --open;
        return open;
    }

    static inline SimulatedPrinters s_printers;
    static inline std::string s_error;
    static inline vig::UniqueModule s_english;
    static inline vig::UniqueModule s_german;
    static inline vig::UniqueModule s_bitmaps;
    std::size_t m_logStart = 0;
    int m_openWhileRunning = 0;
};

TEST_F(InkInfoDialogTest, ShowsGenuineAndOtherCartridgesAndAChipThatCannotBeRead)
{
    // The simulator counts chips from 1 and the rows count from 0: chip 2 is rows[1], chip 3
    // rows[2] and chip 4 rows[3].
    ASSERT_TRUE(s_printers.Local({"chip 2 logo OTHER", "chip 3 answer error", "chip 4 year none"}));
    const Shown shown = Run(kPrinter, s_english.Get(), CInkInfoDlg::kNoLogoResult, L"ink-info-409.png");
    ASSERT_TRUE(shown.found);
    EXPECT_EQ(shown.caption, L"Cartridge Information");
    // The icon follows the ink code given to DoModal, not the chip's reply: the unreadable third
    // chip keeps its icon, while the last row has none although its chip reads well.
    const std::array<Row, 6> expected{{
        {L"2024-03", L"NV-61 Black", L"NV-61", L"Genuine NORVA", true},
        {L"2024-03", L"NV-62 Cyan", L"NV-62", L"OTHER", true},        // a logo that is not the maker's, as it is
        {L"---", L"---", L"---", L"Not known", true},                 // the chip's reply cannot be read
        {L"---", L"NV-63 Magenta", L"NV-63", L"Genuine NORVA", true}, // no production year
        {L"2024-03", L"NV-66 Light Magenta", L"NV-66", L"Genuine NORVA", true},
        {L"2024-03", L"NV-64 Yellow", L"NV-64", L"Genuine NORVA", false}, // ink code 2 has no icon
    }};
    for (std::size_t r = 0; r < 6; ++r) EXPECT_EQ(shown.rows[r], expected[r]) << "row " << r;
    EXPECT_EQ(m_openWhileRunning, 1);
    EXPECT_EQ(OpenChannels(), 0);
    const std::string log = s_printers.Log().substr(m_logStart);
    EXPECT_NE(log.find("open 0x10000005 -> ok"), std::string::npos);
}

TEST_F(InkInfoDialogTest, TheStatusLogoResultGivesTheVerdicts)
{
    // With a logo result given, the chip's own logo must not count: the first row still has to
    // read "Genuine NORVA".
    ASSERT_TRUE(s_printers.Local({"chip 1 logo OTHER"}));
    // Position 1 failed the printer's own check (low byte), position 4 too (high byte).
    const Shown shown = Run(kPrinter, s_english.Get(), 0x1002, L"");
    ASSERT_TRUE(shown.found);
    // In 0x1002 the low byte 0x02 has bit 1 set and the high byte 0x10 has bit 4 set, so
    // verdicts[1] and verdicts[4] are the ones not genuine.
    const wchar_t* verdicts[] = {L"Genuine NORVA", L"Not genuine", L"Genuine NORVA",
                                 L"Genuine NORVA", L"Not genuine", L"Genuine NORVA"};
    for (std::size_t r = 0; r < 6; ++r) EXPECT_EQ(shown.rows[r].verdict, verdicts[r]) << "row " << r;
    EXPECT_EQ(OpenChannels(), 0);
}

TEST_F(InkInfoDialogTest, ANetworkPrinterIsAskedOverItsNetworkChannel)
{
    // The changed logo belongs to the network printer alone, so "OTHER" in the second row shows
    // which printer answered.
    ASSERT_TRUE(s_printers.Control({"printer net", "chip 2 logo OTHER"}));
    const Shown shown = Run(kNetPrinter, s_english.Get(), CInkInfoDlg::kNoLogoResult, L"");
    ASSERT_TRUE(shown.found);
    EXPECT_EQ(shown.rows[0], (Row{L"2024-03", L"NV-61 Black", L"NV-61", L"Genuine NORVA", true}));
    EXPECT_EQ(shown.rows[1].verdict, L"OTHER");
    EXPECT_EQ(shown.rows[5].name, L"NV-64 Yellow");
    EXPECT_EQ(m_openWhileRunning, 1);
    EXPECT_EQ(OpenChannels(), 0);
    EXPECT_NE(s_printers.Log().substr(m_logStart).find("open 0x4 -> ok"), std::string::npos);
}

TEST_F(InkInfoDialogTest, TheGermanModuleShowsItsOwnTexts)
{
    ASSERT_TRUE(s_printers.Local({"chip 2 logo OTHER", "chip 3 answer error"}));
    const Shown shown = Run(kPrinter, s_german.Get(), CInkInfoDlg::kNoLogoResult, L"ink-info-407.png");
    ASSERT_TRUE(shown.found);
    EXPECT_EQ(shown.caption, L"Patroneninformationen");
    EXPECT_EQ(shown.rows[0].verdict, L"NORVA-Original");
    // The verdict comes from the German module, while the dashes for an unread value are the same
    // as in English.
    EXPECT_EQ(shown.rows[2].verdict, L"Unbekannt");
    EXPECT_EQ(shown.rows[2].date, L"---");
}

TEST_F(InkInfoDialogTest, APrinterThatCannotBeReachedShowsEveryRowUnknown)
{
    ASSERT_TRUE(s_printers.Local({"power off"}));
    const Shown shown = Run(kPrinter, s_english.Get(), CInkInfoDlg::kNoLogoResult, L"");
    // Power returns before the check on the dialog, since a failed ASSERT would leave the test and
    // skip it.
    ASSERT_TRUE(s_printers.Local({"power on"}));
    ASSERT_TRUE(shown.found);
    // Even with no chip read, the first five rows keep the icons of their ink codes; r < 5 leaves
    // out the last, whose code has none.
    for (std::size_t r = 0; r < 6; ++r)
        EXPECT_EQ(shown.rows[r], (Row{L"---", L"---", L"---", L"Not known", r < 5})) << "row " << r;
}

} // namespace
