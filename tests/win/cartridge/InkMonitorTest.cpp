// The ink monitor in the test prefix: its records under the reference printer's per-user key, the
// machine's "IC_JP" settings of the simulated driver, and the driver's ink-monitor program
// (sim/inkmonitor, PXINKMON.EXE) that InkMonitorExec starts with its parameter file. The program
// writes what it read to a log; here it is told not to open the package window (PXINKMON_NOCALL).
#include "ReferencePrinter.h"
#include "RegistryValues.h"
#include "TestFiles.h"

#include "cartridge/CInkMonitor.h"
#include "registry/PrinterKeyLookup.h"
#include "registry/PrinterKeyRegistration.h"
#include "status/portable/StatusBuff.h"
#include "win/Handles.h"
#include "win/MessagePump.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

using namespace vigtest;

// A started program has logged its end long before this.
constexpr DWORD kProgramMs = 60000;
// Relative to HKEY_LOCAL_MACHINE, which each use passes explicitly; the calls on s_key leave the
// root out.
constexpr wchar_t kMachineKey[] = L"software\\NORVA\\NORVA PX-S100 Series IC_JP";

struct Ink {
    std::uint16_t cartridge;
    std::uint8_t level;
};

// The place in `inks` is the ink position: {{1, 8}, {3, 60}} gives a count of 2, with code 1 at
// level 8 in position 0 and code 3 at level 60 in position 1. Nothing checks the sizes here, so
// the lists must fit the arrays of StatusBuff.
vig::StatusBuff Status(const std::vector<Ink>& inks, std::uint8_t error = 0,
                       const std::vector<std::uint8_t>& warnings = {})
{
    vig::StatusBuff buff;
    // Comes first, so that the fields not set below hold their initial values and not stack
    // contents.
    vig::InitStatusBuff(buff);
    buff.byErrorCode = error;
    buff.byInkCount = static_cast<std::uint8_t>(inks.size());
    for (std::size_t i = 0; i < inks.size(); ++i) {
        buff.wInkCode[i] = inks[i].cartridge;
        buff.byInkLevel[i] = inks[i].level;
    }
    buff.byWarningCount = static_cast<std::uint8_t>(warnings.size());
    for (std::size_t i = 0; i < warnings.size(); ++i) buff.byWarningCode[i] = warnings[i];
    return buff;
}

const std::vector<Ink> kFourInks = {{1, 60}, {3, 60}, {4, 60}, {5, 60}};

// These tests work on the real registry and start real processes. The printer key is shared by the
// suite; its IC_JP subkey and the program log are cleared before each test.
class InkMonitorTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A printer key that is already there is reused. If neither way yields one, s_key stays
        // empty and SetUp stops each test.
        if (!vig::FindPrinterKey(kPrinter, kPort, s_key)) {
            ASSERT_EQ(vig::CreatePrinterKey(vig::ChoosePrinterKeyTarget(kPrinter, kPort), s_key), vig::kKeyCreated);
        }
        // The path reaches the program through the environment it inherits, so it must be set
        // before the first program starts.
        s_log = FreshTempDir(L"inkmonitor-test") + L"\\PXINKMON.LOG";
        ::SetEnvironmentVariableW(L"PXINKMON_LOG", s_log.c_str());
        ::SetEnvironmentVariableW(L"PXINKMON_NOCALL", L"1");
    }
    static void TearDownTestSuite()
    {
        ::SetEnvironmentVariableW(L"PXINKMON_LOG", nullptr);
        ::SetEnvironmentVariableW(L"PXINKMON_NOCALL", nullptr);
    }

    void SetUp() override
    {
        ASSERT_FALSE(s_key.empty());
        // Clearing the log makes Ended and Started count from zero. A test should therefore wait
        // for each program it started, or a late line would land in the next test's log.
        DeleteTree(s_key + L"\\IC_JP");
        ::DeleteFileW(s_log.c_str());
        WriteDword(kMachineKey, L"Initialize", 0, HKEY_LOCAL_MACHINE);
        WriteDword(kMachineKey, L"Disable", 0, HKEY_LOCAL_MACHINE);
    }
    // Runs after a failed test as well, and brings the two values back after the test that deletes
    // the whole machine key.
    void TearDown() override
    {
        // The package's own machine settings.
        WriteDword(kMachineKey, L"Initialize", 1, HKEY_LOCAL_MACHINE);
        WriteDword(kMachineKey, L"Disable", 0, HKEY_LOCAL_MACHINE);
        if (HasFailure()) std::printf("program log:\n%s\n", Log().c_str());
    }

    static std::wstring InkKey(int position)
    {
        wchar_t name[16];
        // Position 3 gives "PopupInk03", the same two digits as in the program's parameter.
        std::swprintf(name, 16, L"PopupInk%02d", position);
        return s_key + L"\\IC_JP\\" + name;
    }
    // `popup` is the stage already shown: 0 for nothing, 1 for the low-ink notice, 2 for the
    // ink-end notice. A set `isPopup` holds back further notices for this ink.
    static void Record(int position, const std::wstring& color, DWORD remain, DWORD popup, DWORD isPopup)
    {
        WriteString(InkKey(position), L"Color", color);
        WriteDword(InkKey(position), L"InkRemain", remain);
        WriteDword(InkKey(position), L"Popup", popup);
        WriteDword(InkKey(position), L"IsPopup", isPopup);
    }
    static std::optional<DWORD> Value(int position, const wchar_t* name) { return ReadDword(InkKey(position), name); }

    static std::string Log()
    {
        const std::vector<unsigned char> bytes = ReadBytes(s_log);
        return std::string(bytes.begin(), bytes.end());
    }
    static int Count(const std::string& text, const std::string& what)
    {
        int count = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
        return count;
    }
    // Waits until `programs` started programs have logged their end.
    static bool Ended(int programs)
    {
        // The leading newline counts "outcome" only at the start of a line, not inside other
        // logged text. The log is read afresh at each check, and messages are pumped meanwhile; a
        // timeout gives false.
        return vig::PumpMessagesUntil([&] { return Count(Log(), "\noutcome ") >= programs; }, kProgramMs);
    }
    // The "values" lines of the programs started so far, in order.
    static std::vector<std::string> Started()
    {
        // The 7 is the length of "values ": in "values a|b" with its newline at 10, the text
        // starts at 7 and is 10 - 0 - 7 = 3 long. A last line without a newline yields all that is
        // left.
        std::vector<std::string> values;
        const std::string log = Log();
        for (std::size_t at = log.find("values "); at != std::string::npos; at = log.find("values ", at + 1))
            values.push_back(log.substr(at + 7, log.find('\n', at) - at - 7));
        return values;
    }

    // Built on each call, because s_key gets its value only in SetUpTestSuite.
    static vig::InkMonitorTarget Target() { return {kPrinter, kDriver, kPort, kModel, s_key, 4}; }
    // Gives 1 when a program was started and 0 when the notice was held back.
    static int Exec(const wchar_t* kind, int position)
    {
        return vig::CInkMonitor::InkMonitorExec(kPrinter, kDriver, kPort, kModel, kind, position);
    }

    static inline std::wstring s_key;
    static inline std::wstring s_log;
};

TEST_F(InkMonitorTest, ExecStartsTheDriversProgramWithItsParameterFile)
{
    Record(0, L"BK", 5, 0, 0);
    ASSERT_EQ(Exec(L"L", 0), 1);
    EXPECT_EQ(Value(0, L"Popup"), 1u);
    ASSERT_TRUE(Ended(1));
    const std::string log = Log();
    EXPECT_NE(log.find("start "), std::string::npos);
    EXPECT_NE(log.find(" /FU \""), std::string::npos) << log;
    // The log writes the line ends of the parameter file as a visible backslash and n, hence the
    // doubled backslashes here. Position 0 is passed as "00".
    EXPECT_NE(log.find("text /PPOP\\n /p\"NORVA PX-S100\"\\n /d\"NORVA PX-S100 Series\"\\n /o\"USB001\"\\n "
                       "/m\"PX-S100\"\\n /PS \"L\"\\n /X \"00\"\\n"),
              std::string::npos)
        << log;
    // The fields are printer, driver, port, model, ink position and kind of notice.
    EXPECT_EQ(Started(), (std::vector<std::string>{"NORVA PX-S100|NORVA PX-S100 Series|USB001|PX-S100|00|L"}));
    EXPECT_NE(log.find("popup yes"), std::string::npos);
    // The program owns the parameter file and has deleted it.
    const std::size_t at = log.find("file ");
    ASSERT_NE(at, std::string::npos);
    std::string path = log.substr(at + 5, log.find('\n', at) - at - 5);
    // The log doubles each backslash, so one of each pair is erased to get the real path back. The
    // search goes on behind the one that is kept, so it is not paired again.
    for (std::size_t slash = path.find("\\\\"); slash != std::string::npos; slash = path.find("\\\\", slash + 1))
        path.erase(slash, 1);
    EXPECT_FALSE(Exists(std::wstring(path.begin(), path.end()))) << path;
}

TEST_F(InkMonitorTest, ExecLetsANoticeThroughOnlyOncePerStage)
{
    // A notice passes when it raises the stage and isPopup is 0: "L" needs stage 0 and leaves 1,
    // "E" needs a stage below 2 and leaves 2. In the other cases the stage must stay as it was.
    const struct Case {
        const char* what;
        bool record;
        DWORD popup, isPopup;
        const wchar_t* kind;
        int result;
        DWORD popupAfter;
    } cases[] = {
        {"no record for the ink", false, 0, 0, L"L", 0, 0},
        {"low ink, nothing shown yet", true, 0, 0, L"L", 1, 1},
        {"low ink shown already", true, 1, 0, L"L", 0, 1},
        {"ink end after the low-ink notice", true, 1, 0, L"E", 1, 2},
        {"ink end shown already", true, 2, 0, L"E", 0, 2},
        {"ink end, nothing shown yet", true, 0, 0, L"E", 1, 2},
        {"no more notices for this ink", true, 0, 1, L"L", 0, 0},
        {"no more notices, ink end", true, 1, 1, L"E", 0, 1},
        {"an empty kind", true, 0, 0, L"", 0, 0},
    };
    int started = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteTree(s_key + L"\\IC_JP");
        if (c.record) Record(1, L"C", 3, c.popup, c.isPopup);
        EXPECT_EQ(Exec(c.kind, 1), c.result);
        // Without a record there is no value to compare, so popupAfter is not used in that case.
        if (c.record) {
            EXPECT_EQ(Value(1, L"Popup"), c.popupAfter);
        }
        if (c.result == 1) {
            // The log is not cleared between the cases, so the number to wait for grows with each
            // start. Waiting here also keeps a running program from meeting the next case's
            // records.
            ASSERT_TRUE(Ended(++started));
        }
    }
    // Three of the nine cases start a program; one started in a case that returned 0 would raise
    // the count.
    EXPECT_EQ(static_cast<int>(Started().size()), started);
}

TEST_F(InkMonitorTest, AnOpenPackageWindowOfTheInkStartsNothing)
{
    Record(2, L"M", 3, 0, 0);
    // The package window's instance mutex: the printer name and the ink in two digits.
    const vig::UniqueHandle mutex(::CreateMutexW(nullptr, FALSE, L"NORVA PX-S10002"));
    // The mutex is created without being owned, so its mere existence has to hold the notice back.
    // The handle keeps it alive until the test ends.
    ASSERT_TRUE(mutex);
    EXPECT_EQ(Exec(L"L", 2), 0);
    // A notice held back does not use up its stage, so it can still be given later.
    EXPECT_EQ(Value(2, L"Popup"), 0u);
    // Another ink of the printer is not held back by it.
    Record(3, L"Y", 3, 0, 0);
    EXPECT_EQ(Exec(L"L", 3), 1);
    ASSERT_TRUE(Ended(1));
    EXPECT_EQ(Started(), (std::vector<std::string>{"NORVA PX-S100|NORVA PX-S100 Series|USB001|PX-S100|03|L"}));
}

TEST_F(InkMonitorTest, ThePassPreparesTheSettingsKeepsTheRecordsAndAsksOnce)
{
    // No settings yet: the pass makes them from the machine's, whose "Initialize" is used up.
    WriteDword(kMachineKey, L"Initialize", 1, HKEY_LOCAL_MACHINE);
    // Black is at 8 and the others at 60, so this status calls for a single low-ink notice, at
    // position 0.
    const vig::StatusBuff low = Status({{1, 8}, {3, 60}, {4, 60}, {5, 60}}, 0, {0x10});
    vig::CInkMonitor::PopupInkMonitor(Target(), &low);
    EXPECT_EQ(ReadDword(s_key + L"\\IC_JP", L"Initialize"), 0u);
    EXPECT_EQ(ReadDword(s_key + L"\\IC_JP", L"Disable"), 0u);
    EXPECT_EQ(ReadDword(s_key + L"\\IC_JP", L"EnvCheck"), std::nullopt); // the preferences' value
    // The colours come from the cartridge codes 1, 3, 4 and 5 of the status, in that order.
    const wchar_t* colors[] = {L"BK", L"C", L"M", L"Y"};
    const DWORD levels[] = {8, 60, 60, 60};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ReadString(InkKey(i), L"Color"), std::wstring(colors[i]));
        EXPECT_EQ(Value(i, L"InkRemain"), levels[i]);
        EXPECT_EQ(Value(i, L"IsPopup"), 0u);
    }
    // The stage moves only for the ink that got a notice; the others keep a record at stage 0.
    EXPECT_EQ(Value(0, L"Popup"), 1u);
    EXPECT_EQ(Value(1, L"Popup"), 0u);
    ASSERT_TRUE(Ended(1));

    // The same warning again: the notice was given; an ink end of the next ink is a new one.
    vig::CInkMonitor::PopupInkMonitor(Target(), &low);
    // The black warning is still there, but its record is at stage 1 already, so cyan at level 0
    // in position 1 is the one new notice.
    const vig::StatusBuff end = Status({{1, 8}, {3, 0}, {4, 60}, {5, 60}}, 5, {0x10});
    vig::CInkMonitor::PopupInkMonitor(Target(), &end);
    // Two programs after three passes: the pass that repeated the warning must have added none.
    ASSERT_TRUE(Ended(2));
    EXPECT_EQ(Started(), (std::vector<std::string>{"NORVA PX-S100|NORVA PX-S100 Series|USB001|PX-S100|00|L",
                                                   "NORVA PX-S100|NORVA PX-S100 Series|USB001|PX-S100|01|E"}));

    // Black refilled: its notices start again.
    const vig::StatusBuff full = Status({{1, 80}, {3, 0}, {4, 60}, {5, 60}});
    vig::CInkMonitor::PopupInkMonitor(Target(), &full);
    // A refill takes the stage from 1 back to 0, which is what lets the same low status start a
    // third program below.
    EXPECT_EQ(Value(0, L"Popup"), 0u);
    EXPECT_EQ(Value(0, L"InkRemain"), 80u);
    vig::CInkMonitor::PopupInkMonitor(Target(), &low);
    ASSERT_TRUE(Ended(3));
    EXPECT_EQ(Started().back(), "NORVA PX-S100|NORVA PX-S100 Series|USB001|PX-S100|00|L");
}

TEST_F(InkMonitorTest, ThePreferencesPrepareTheSettingsWithTheirEnvCheck)
{
    DWORD envCheck = 0;
    // SetUp has removed the settings, so this call creates them, stores EnvCheck as 1 and hands
    // the same value back through the pointer.
    EXPECT_EQ(vig::CheckIniFlagIC_JP(s_key, kDriver, &envCheck), 0);
    EXPECT_EQ(envCheck, 1u);
    EXPECT_EQ(ReadDword(s_key + L"\\IC_JP", L"EnvCheck"), 1u);
    WriteDword(s_key + L"\\IC_JP", L"EnvCheck", 0);
    // Settings that exist are kept: the 0 written just before must come back, not the initial 1,
    // and the result is now 1.
    EXPECT_EQ(vig::CheckIniFlagIC_JP(s_key, kDriver, &envCheck), 1);
    EXPECT_EQ(envCheck, 0u);
}

TEST_F(InkMonitorTest, TwoEmptyInksGiveTwoNoticesLowerPositionFirst)
{
    // Positions 0 and 2 are empty and the other two are at 50. One pass must start both programs
    // and take both stages from 0 straight to 2.
    const vig::StatusBuff end = Status({{1, 0}, {3, 50}, {4, 0}, {5, 50}}, 5);
    vig::CInkMonitor::PopupInkMonitor(Target(), &end);
    ASSERT_TRUE(Ended(2));
    EXPECT_EQ(Started(), (std::vector<std::string>{"NORVA PX-S100|NORVA PX-S100 Series|USB001|PX-S100|00|E",
                                                   "NORVA PX-S100|NORVA PX-S100 Series|USB001|PX-S100|02|E"}));
    EXPECT_EQ(Value(0, L"Popup"), 2u);
    EXPECT_EQ(Value(2, L"Popup"), 2u);
}

TEST_F(InkMonitorTest, AnUnknownCartridgeEndsThePassWithoutNotices)
{
    // The record says 40 and the status below says 3 for the same ink, so a pass that went on past
    // the unknown cartridge would show in InkRemain.
    Record(3, L"Y", 40, 0, 0);
    const vig::StatusBuff odd = Status({{1, 8}, {3, 50}, {0x42, 50}, {5, 3}}, 0, {0x10, 0x13});
    vig::CInkMonitor::PopupInkMonitor(Target(), &odd);
    // The pass writes records position by position: 0 and 1 are done before the code 0x42 at
    // position 2 stops it.
    EXPECT_EQ(ReadString(InkKey(0), L"Color"), L"BK");
    EXPECT_EQ(ReadString(InkKey(1), L"Color"), L"C");
    EXPECT_EQ(ReadString(InkKey(2), L"Color"), std::nullopt);
    EXPECT_EQ(Value(3, L"InkRemain"), 40u); // not updated
    EXPECT_EQ(Value(0, L"Popup"), 0u);      // no notice
    // A notice that follows proves that none came before it.
    EXPECT_EQ(Exec(L"L", 3), 1);
    ASSERT_TRUE(Ended(1));
    EXPECT_EQ(Started().size(), 1u);
}

TEST_F(InkMonitorTest, DisabledSettingsOrNoStatusLeaveEverythingAlone)
{
    // Here the settings exist and hold just this value; the low status would otherwise bring a
    // record and a notice, as in the pass test.
    WriteDword(s_key + L"\\IC_JP", L"Disable", 1);
    const vig::StatusBuff low = Status({{1, 8}, {3, 60}, {4, 60}, {5, 60}}, 0, {0x10});
    vig::CInkMonitor::PopupInkMonitor(Target(), &low);
    EXPECT_FALSE(KeyExists(InkKey(0)));
    // Enabled again, so that the missing status alone is what keeps the records from being made.
    WriteDword(s_key + L"\\IC_JP", L"Disable", 0);
    vig::CInkMonitor::PopupInkMonitor(Target(), nullptr);
    EXPECT_FALSE(KeyExists(InkKey(0)));
    // Without the machine's settings nothing is prepared.
    DeleteTree(s_key + L"\\IC_JP");
    // Both the printer's settings and the machine's are gone now, so there is nothing to copy
    // from; the pass must not leave an empty IC_JP key behind.
    DeleteTree(kMachineKey, HKEY_LOCAL_MACHINE);
    vig::CInkMonitor::PopupInkMonitor(Target(), &low);
    EXPECT_FALSE(KeyExists(s_key + L"\\IC_JP"));
    // The result is -1 when the settings cannot be prepared; a caller with no use for EnvCheck
    // passes null, as here.
    EXPECT_EQ(vig::CheckIniFlagIC_JP(s_key, kDriver, nullptr), -1);
}

} // namespace
