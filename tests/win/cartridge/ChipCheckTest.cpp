// The cartridge checks themselves, against the simulated six-ink printers: which positions each
// mode judges and reads, with the check's window and without it. (The ink queries run them in
// mode 0 only; the modes that follow the printer's RC code are for the cartridge dialogs.)
#include "SimulatedPrinters.h"
#include "TestFiles.h"

#include "cartridge/ChipIIStatusCheck.h"
#include "cartridge/ChipStatusCheck.h"
#include "cartridge/portable/ChipCheckPlan.h"
#include "cartridge/portable/InkQueryResults.h"
#include "resource/ResourceModule.h"
#include "resource/ResourceModuleScope.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

using vig::ChipIIStatusCheck;
using vig::ChipStatusCheck;
using vig::LogoFlags;

// The checks address the printer by this name while Sim addresses it as "local"; both must mean
// the same printer, or the settings of a test would not reach the check.
constexpr wchar_t kPrinter[] = L"NORVA PX-S100";

// The parameter says whether a check uses its window. The simulator and the resource module are
// made once and shared by the runs with both values; what a test changes on the printer is undone
// by the reset in SetUp.
class ChipCheckTest : public testing::TestWithParam<bool> {
protected:
    // Failures are kept in s_error rather than asserted here, so that SetUp can fail each test
    // with the reason. When the simulator does not start, s_resources stays null, which the delete
    // in TearDownTestSuite accepts.
    static void SetUpTestSuite()
    {
        s_printers = new vigtest::SimulatedPrinters;
        if (!s_printers->Start(s_error, 1500)) return;
        if (!s_printers->Control({"printer local", "model six"})) s_error = "the printer cannot be a six-ink printer";
        // The window of a check comes from the current resource module.
        s_resources = new vig::ResourceModuleScope(vigtest::ProgramDir() + L"\\PXRES409.DLL");
        if (!s_resources->IsLoaded()) s_error = "PXRES409.DLL beside the program";
    }
    static void TearDownTestSuite()
    {
        delete s_resources;
        delete s_printers;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_error.empty()) << s_error;
        ASSERT_TRUE(s_printers->Reset());
        // Taken after the reset, so ChipRequests sees only what was logged during the test itself.
        m_logStart = s_printers->Log().size();
    }
    void TearDown() override
    {
        if (HasFailure()) std::printf("simulator log:\n%s\n", s_printers->Log().c_str());
    }

    // The assertion leaves only this function: a refused command marks the test as failed, but the
    // test body goes on.
    static void Sim(const std::vector<std::string>& lines)
    {
        std::vector<std::string> all{"printer local"};
        all.insert(all.end(), lines.begin(), lines.end());
        std::string output;
        ASSERT_TRUE(s_printers->Control(all, &output)) << output;
    }

    // The chip requests the printer got since the test began, as "ii slot N".
    std::vector<std::string> ChipRequests() const
    {
        const std::string log = s_printers->Log().substr(m_logStart);
        std::vector<std::string> requests;
        // The text "ii slot " has eight characters, so the nine copied take one digit of the slot
        // number. That is enough for slots 1 to 6; a two-digit slot would be cut short.
        for (std::size_t at = log.find("ii slot "); at != std::string::npos; at = log.find("ii slot ", at + 1))
            requests.push_back(log.substr(at, 9));
        return requests;
    }

    bool UseWindow() const { return GetParam(); }

    static inline vigtest::SimulatedPrinters* s_printers = nullptr;
    static inline vig::ResourceModuleScope* s_resources = nullptr;
    static inline std::string s_error;
    std::size_t m_logStart = 0;
};

TEST_P(ChipCheckTest, StatusCheckJudgesThePositionsOfItsMode)
{
    // In these rows the expected flags match both bytes of the logo result joined by OR, then
    // limited to the judged positions. For 0x0303 that gives 0x03, and RC code 0x41 leaves bit 0
    // alone, because its bit 6 is outside the six positions. RC code 0 is not the same as none: it
    // gives the mask 0x3F, while a missing code gives 0. Mode 0 reports the mask 0 although it
    // judges all six.
    struct Case {
        const char* what;
        std::vector<std::string> sim;
        int mode;
        int valid;
        std::uint32_t rcMask;
        LogoFlags flags;
    } cases[] = {
        {"mode 0 takes all six",
         {"set logocheck 0x0102", "set rccode 0x01"},
         vig::kCheckAllPositions,
         1,
         0,
         {1, 1, 0, 0, 0, 0}},
        {"RC code 0x41: only bit 0 counts",
         {"set logocheck 0x0303", "set rccode 0x41"},
         vig::kCheckRcPositions,
         1,
         0x01,
         {1, 0, 0, 0, 0, 0}},
        {"RC code 0: all six",
         {"set logocheck 0x2001", "set rccode 0"},
         vig::kCheckRcPositions,
         1,
         0x3F,
         {1, 0, 0, 0, 0, 1}},
        {"no RC code: nothing judged", {"set logocheck 0x0102"}, vig::kCheckRcPositions, 1, 0, {0, 0, 0, 0, 0, 0}},
        {"no logo result: not valid", {"set rccode 0"}, vig::kCheckRcPositions, 0, 0, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed between the rows: the row without an RC code comes after one that sets it to 0,
        // and a leftover 0 would select all six positions.
        ASSERT_TRUE(s_printers->Reset());
        Sim(c.sim);
        ChipStatusCheck check;
        check.SetUseWindow(UseWindow());
        // The call returns kInkOk in every row, even without a logo result; only Valid() tells
        // that row from the others.
        EXPECT_EQ(check.CheckPrnStatus(kPrinter, c.mode), vig::kInkOk);
        EXPECT_EQ(check.Valid(), c.valid);
        EXPECT_EQ(check.RcMask(), c.rcMask);
        EXPECT_EQ(check.Flags(), c.flags);
        ASSERT_NE(check.Status(), nullptr);
        EXPECT_EQ(check.UseWindow(), UseWindow()) << "the dialog was made when asked for";
    }
}

// The printer's changes add up here: the five-ink setting is still in force when the power goes
// off. The expected kInkNoChannel therefore also shows that the missing channel is reported, not
// the wrong ink count.
TEST_P(ChipCheckTest, StatusCheckFailures)
{
    ChipStatusCheck unnamed;
    unnamed.SetUseWindow(UseWindow());
    EXPECT_EQ(unnamed.CheckPrnStatus(L"", vig::kCheckAllPositions), vig::kInkEmptyName);
    Sim({"inks BK CY MA YE LC"});
    ChipStatusCheck fiveInks;
    fiveInks.SetUseWindow(UseWindow());
    EXPECT_EQ(fiveInks.CheckPrnStatus(kPrinter, vig::kCheckAllPositions), vig::kCheckNoStatus);
    Sim({"power off"});
    ChipStatusCheck off;
    off.SetUseWindow(UseWindow());
    EXPECT_EQ(off.CheckPrnStatus(kPrinter, vig::kCheckAllPositions), vig::kInkNoChannel);
}

TEST_P(ChipCheckTest, ChipCheckReadsOnlyThePositionsTheRcCodeNames)
{
    // Positions 0 and 2; position 1's foreign logo is never read.
    Sim({"set rccode 0x05", "chip 2 logo OTHER", "chip 3 logo OTHER"});
    // RC code 0x05 has bits 0 and 2 set. Positions count from 0 and the printer's slots from 1, so
    // slots 1 and 3 are asked for, while "chip 2" is the position 1 that must be left alone.
    ChipIIStatusCheck check(L"");
    check.SetUseWindow(UseWindow());
    ASSERT_EQ(check.CheckComInkStatus(kPrinter, vig::kCheckRcPositions, 0), vig::kInkOk);
    EXPECT_EQ(ChipRequests(), (std::vector<std::string>{"ii slot 1", "ii slot 3"}));
    EXPECT_EQ(check.CheckedCount(), 2);
    // A flag of 1 marks the foreign logo, whereas a parse result of 1 marks a chip that was read.
    // Position 0 therefore has flag 0 and result 1, and position 1 has 0 in both.
    EXPECT_EQ(check.Flags(), (LogoFlags{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(check.ParseResults(), (std::array<int, 6>{1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(check.Entries()[2].logo, "OTHER");
    EXPECT_EQ(check.Entries()[1].byFormatVersion, 0xFF) << "not read";
    EXPECT_EQ(check.UseWindow(), UseWindow());
}

TEST_P(ChipCheckTest, ChipCheckWithoutRcCodeReadsAllOrNothing)
{
    ChipIIStatusCheck strict(L"");
    strict.SetUseWindow(UseWindow());
    // The last argument decides what a missing RC code means: with 0 the check stops before it
    // sends a chip request, with 1 it reads all six positions.
    EXPECT_EQ(strict.CheckComInkStatus(kPrinter, vig::kCheckRcPositions, 0), vig::kCheckNothingToRead);
    EXPECT_TRUE(ChipRequests().empty());

    Sim({"chip 6 answer error"});
    ChipIIStatusCheck lenient(L"");
    lenient.SetUseWindow(UseWindow());
    ASSERT_EQ(lenient.CheckComInkStatus(kPrinter, vig::kCheckRcPositions, 1), vig::kInkOk);
    // The count runs from the start of the test, and the strict check added nothing to it. Slot 6
    // is asked for too, but its error answer leaves five checked chips and -1 as its result,
    // without failing the whole call.
    EXPECT_EQ(ChipRequests().size(), 6u);
    EXPECT_EQ(lenient.CheckedCount(), 5);
    EXPECT_EQ(lenient.ParseResults(), (std::array<int, 6>{1, 1, 1, 1, 1, -1}));

    // Bit 6 names no position: nothing to read.
    Sim({"set rccode 0x40"});
    ChipIIStatusCheck outside(L"");
    outside.SetUseWindow(UseWindow());
    EXPECT_EQ(outside.CheckComInkStatus(kPrinter, vig::kCheckRcPositions, 0), vig::kCheckNothingToRead);
}

INSTANTIATE_TEST_SUITE_P(WindowOrNot, ChipCheckTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Window" : "NoWindow"; });

} // namespace
