// The ink-order reminder's settings and its start of the driver's pop-up program, against the
// registry and the installed reference driver of the test prefix: the ordering key's values, the
// install script's "DepExe" and "InkTankType" (changed in the installed script where a case needs
// it), the parameter file as the simulated pop-up program (sim/inkpop) logged it, and the pop-up's
// mutex.

#include "ReferencePrinter.h"
#include "RegistryValues.h"
#include "TestFiles.h"

#include "order/CInkOrder.h"
#include "order/InkOrderSettings.h"
#include "status/portable/StatusBuff.h"
#include "win/Handles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace {

using vig::order::CInkOrder;

// The key is per driver: the driver's name followed by " IO_URL". The tests open it under
// HKEY_LOCAL_MACHINE, so BorderLine, EnablePopup and the two addresses are machine-wide settings,
// unlike the values below kUserKey.
const std::wstring kOrderKey = std::wstring(L"Software\\NORVA\\") + vigtest::kDriver + L" IO_URL";
// A per-user key of the tests' own, outside the printer lists.
constexpr wchar_t kUserKey[] = L"Software\\NORVA\\VIGTest\\InkOrder\\Printer7";
// These two texts must match the installed script character for character, because the cases that
// change the script search for them. A change to the script's spacing or quoting has to be
// repeated here.
constexpr char kDepExeLine[] = "\"DepExe\", DRIVERDIR+\"\\PXINKPOP.EXE\"";
constexpr char kTankTypeLine[] = "REGENTER = IOR, \"InkTankType\", \"PXT-S100\"";

std::wstring Script() { return vigtest::DriverDirectory() + L"\\PXS100.INS"; }

vig::order::InkOrderPrinter Reference()
{
    return {vigtest::kPrinter, vigtest::kDriver, vigtest::kPort, vigtest::kModel};
}

// A status of `levels` with the cartridge codes `codes`.
vig::StatusBuff Status(std::initializer_list<std::uint8_t> levels, std::initializer_list<std::uint16_t> codes)
{
    // The two lists are independent: the ink count comes from the levels alone, and codes beyond
    // or short of that count are not checked. Neither list may be longer than its array in
    // StatusBuff.
    vig::StatusBuff buff{};
    vig::InitStatusBuff(buff);
    buff.byInkCount = static_cast<std::uint8_t>(levels.size());
    std::size_t i = 0;
    for (std::uint8_t level : levels) buff.byInkLevel[i++] = level;
    i = 0;
    for (std::uint16_t code : codes) buff.wInkCode[i++] = code;
    return buff;
}

// The parameter files of the temporary folder.
std::set<std::wstring> ParameterFiles()
{
    // GetTempPathW ends the folder with a backslash, so the pattern can be appended directly. The
    // names are compared as sets before and after a call, so a file of the same prefix made by
    // another process in between would make a test fail.
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    std::set<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((std::wstring(folder) + L"N_S*").c_str(), &found);
    // No match gives an empty set, and there is then no search handle to close.
    if (search == INVALID_HANDLE_VALUE) return names;
    // FindFirstFileW has already filled in the first match, so it is stored before FindNextFileW
    // overwrites it.
    do names.insert(found.cFileName);
    while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

class InkOrderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The log path and the no-dialog switch reach the program through the environment, so both
        // are set before a test body can start it. A fresh folder also means that a log found
        // later was written during this test.
        m_log = vigtest::FreshTempDir(L"inkorder-tests") + L"\\PXINKPOP.LOG";
        ::SetEnvironmentVariableW(L"PXINKPOP_LOG", m_log.c_str());
        // The program logs what it was given and ends: no dialog.
        ::SetEnvironmentVariableW(L"PXINKPOP_NOCALL", L"1");
        // Deleting first clears values left by a run that never reached TearDown. The key is then
        // created empty, because a missing key and a key without values give different results for
        // the user's switch.
        vigtest::DeleteTree(kUserKey);
        vigtest::CreateKey(kUserKey);
    }
    void TearDown() override
    {
        ::SetEnvironmentVariableW(L"PXINKPOP_LOG", nullptr);
        ::SetEnvironmentVariableW(L"PXINKPOP_NOCALL", nullptr);
        vigtest::DeleteTree(kUserKey);
    }

    std::string Log() const
    {
        const std::vector<unsigned char> bytes = vigtest::ReadBytes(m_log);
        return std::string(bytes.begin(), bytes.end());
    }
    // Waits for the program's last line.
    bool WaitForOutcome(DWORD ms = 60000) const
    {
        // With the default of 60000 ms this makes up to 600 attempts, reading the whole log again
        // each time. The outcome line comes last, so once it is there the entries that Logged
        // looks up are complete.
        for (DWORD waited = 0; waited < ms; waited += 100) {
            if (Log().find("outcome ") != std::string::npos) return true;
            ::Sleep(100);
        }
        return false;
    }
    // The value logged under `key`.
    std::string Logged(const std::string& key) const
    {
        const std::string log = Log();
        // The first place where the key and a space occur is taken, at the start of a line or not.
        // A key therefore must not turn up earlier inside another entry's text.
        const std::size_t at = log.find(key + " ");
        if (at == std::string::npos) return "(none)";
        const std::size_t end = log.find('\n', at);
        return log.substr(at + key.size() + 1, end - at - key.size() - 1);
    }

    std::wstring m_log;
    // GoogleTest builds a new fixture object for each test, so these two wrappers are made anew
    // every time. Tests that depend on one of the values set or delete it themselves before
    // reading settings.
    vigtest::ScopedRegValue m_borderLine{kOrderKey, L"BorderLine", HKEY_LOCAL_MACHINE};
    vigtest::ScopedRegValue m_enablePopup{kOrderKey, L"EnablePopup", HKEY_LOCAL_MACHINE};
};

TEST_F(InkOrderTest, TheReferenceDriversSettings)
{
    std::wstring value;
    EXPECT_EQ(vig::order::GetInkTankType(L"InkTankType", vigtest::kPrinter, vig::order::kParamPrinterName, value), 1);
    EXPECT_EQ(value, L"PXT-S100");
    EXPECT_EQ(vig::order::GetInkTankType(L"InkTankType", vigtest::kDriver, vig::order::kParamDriverName, value), 1);
    EXPECT_EQ(value, L"PXT-S100");
    // The string still holds the type found by the previous call, so this also shows that a failed
    // lookup empties it instead of leaving the old result.
    EXPECT_EQ(vig::order::GetInkTankType(L"InkTankType", L"No Such Printer", vig::order::kParamPrinterName, value), 0);
    EXPECT_EQ(value, L"");
    EXPECT_EQ(vig::order::GetInkTankType(L"OtherValue", vigtest::kPrinter, vig::order::kParamPrinterName, value), 0);
    EXPECT_EQ(vig::order::GetDepExe(vigtest::kPrinter, vigtest::kDriver),
              vigtest::DriverDirectory() + L"\\PXINKPOP.EXE");

    const CInkOrder inkOrder(Reference());
    EXPECT_TRUE(inkOrder.Enabled());
    EXPECT_EQ(inkOrder.InkTankType(), L"PXT-S100");
    EXPECT_EQ(inkOrder.PopupProgram(), vigtest::DriverDirectory() + L"\\PXINKPOP.EXE");
}

TEST_F(InkOrderTest, OrderingAddressesComeFromTheOrderingKey)
{
    vigtest::ScopedRegValue order(kOrderKey, L"INK_OrderURL", HKEY_LOCAL_MACHINE);
    vigtest::ScopedRegValue intro(kOrderKey, L"INK_IntroURL", HKEY_LOCAL_MACHINE);
    order.SetString(L"https://ink.example.test/order");
    intro.Delete();
    std::wstring url;
    EXPECT_EQ(vig::order::GetNewInkOrderURL(L"INK_OrderURL", vigtest::kDriver, vig::order::kParamDriverName, url), 1);
    EXPECT_EQ(url, L"https://ink.example.test/order");
    EXPECT_EQ(vig::order::GetNewInkOrderURL(L"INK_OrderURL", vigtest::kPrinter, vig::order::kParamPrinterName, url), 1);
    EXPECT_EQ(url, L"https://ink.example.test/order");
    // The intro value is absent while the order address is still in the string: the result must be
    // 0 and the string emptied, with no falling back to the other address.
    EXPECT_EQ(vig::order::GetSmrtVendiIntroURL(L"INK_IntroURL", vigtest::kDriver, vig::order::kParamDriverName, url),
              0);
    EXPECT_EQ(url, L"");
    intro.SetString(L"https://ink.example.test/intro");
    EXPECT_EQ(vig::order::GetSmrtVendiIntroURL(L"INK_IntroURL", vigtest::kDriver, vig::order::kParamDriverName, url),
              1);
    EXPECT_EQ(url, L"https://ink.example.test/intro");
    // A value that exists but is empty counts as no address, just like an unknown driver.
    order.SetString(L"");
    EXPECT_EQ(vig::order::GetNewInkOrderURL(L"INK_OrderURL", vigtest::kDriver, vig::order::kParamDriverName, url), 0);
    EXPECT_EQ(vig::order::GetNewInkOrderURL(L"INK_OrderURL", L"No Such Driver", vig::order::kParamDriverName, url), 0);
}

TEST_F(InkOrderTest, BordersFromBorderLine)
{
    // Without the value the borders are 20, 10, 5 and 0. The numbers in the mode texts of the
    // pop-up program follow these defaults.
    m_borderLine.Delete();
    EXPECT_EQ(vig::order::ReadInkOrderBorders(vigtest::kDriver).b, (std::array<std::uint32_t, 4>{20, 10, 5, 0}));
    m_borderLine.SetString(L"30,15,5,1");
    EXPECT_EQ(vig::order::ReadInkOrderBorders(vigtest::kDriver).b, (std::array<std::uint32_t, 4>{30, 15, 5, 1}));
    EXPECT_EQ(CInkOrder(Reference()).Borders().b, (std::array<std::uint32_t, 4>{30, 15, 5, 1}));
}

TEST_F(InkOrderTest, TheUsersSwitchBeforeTheMachines)
{
    struct Case {
        std::optional<DWORD> user, machine;
        bool enabled;
    };
    // An absent value is nullopt. A user value that exists decides alone, and 1 is what enables:
    // user 2 with machine 1 is off, user 1 with machine 0 is on. The machine's value counts when
    // the user has none, and with neither the pop-up is off.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false},
        {std::nullopt, 0, false},
        {std::nullopt, 1, true},
        {0, 1, false},
        {1, 0, true},
        {1, std::nullopt, true},
        {2, 1, false},
    };
    for (const Case& c : cases) {
        if (c.user)
            vigtest::WriteDword(kUserKey, L"IoEnablePopup", *c.user);
        else
            vigtest::DeleteValue(kUserKey, L"IoEnablePopup");
        if (c.machine)
            m_enablePopup.SetDword(*c.machine);
        else
            m_enablePopup.Delete();
        EXPECT_EQ(vig::order::InkOrderPopupEnabled(kUserKey, vigtest::kDriver), c.enabled)
            << c.user.value_or(99) << "/" << c.machine.value_or(99);
    }
    m_enablePopup.SetDword(1);
    // A missing user key is not the same as a key without the value: here the result is off
    // although the machine's switch is 1, while the third case above, with an existing key, is on.
    EXPECT_FALSE(vig::order::InkOrderPopupEnabled(L"Software\\NORVA\\VIGTest\\NoSuchKey", vigtest::kDriver));
}

TEST_F(InkOrderTest, ThePopupProgramGetsTheInksInItsParameterFile)
{
    // Taken before the call, so that the comparison at the end shows that no parameter file was
    // left behind.
    const std::set<std::wstring> before = ParameterFiles();
    const CInkOrder inkOrder(Reference());
    ASSERT_EQ(inkOrder.CallInkOrder(Status({19, 100, 55, 0xFE}, {0x01, 0x03, 0x04, 0x05}), 20), 1);
    ASSERT_TRUE(WaitForOutcome()) << Log();
    // Levels and codes are written as two hex digits per ink: 19, 100, 55 and 0xFE become 13, 64,
    // 37 and FE. /N holds the slot numbers counted from 1. The log shows line ends as a backslash
    // and n, which keeps the whole text on one line for Logged.
    EXPECT_EQ(Logged("text"), " /A\\n /T \"AUTO20\"\\n /P \"NORVA PX-S100\"\\n /D \"NORVA PX-S100 Series\"\\n"
                              " /M \"PX-S100\"\\n /O \"USB001\"\\n/L \"136437FE\"\\n/N \"01020304\"\\n"
                              "/IC \"01030405\"\\n");
    // The values are logged in another order than the file's lines: the port comes before the
    // model here.
    EXPECT_EQ(Logged("values"), "NORVA PX-S100|NORVA PX-S100 Series|USB001|PX-S100|AUTO20|136437FE|01020304|01030405");
    EXPECT_EQ(Logged("auto"), "yes");
    // Started as "PROGRAM /FU "FILE"", the file in the temporary folder, which the program deleted.
    const std::string start = Logged("start"), file = Logged("file");
    EXPECT_NE(start.find("PXINKPOP.EXE /FU \""), std::string::npos) << start;
    EXPECT_NE(file.find("N_S"), std::string::npos) << file;
    EXPECT_EQ(ParameterFiles(), before);
}

TEST_F(InkOrderTest, ModeTextsByTheBorder)
{
    m_borderLine.SetString(L"30,15,5,1");
    struct Case {
        std::uint32_t border;
        const char* mode;
    };
    // The mode depends on the border's place in the list, not on its number: 15 is second and
    // gives AUTO10, after the default at that place. 7 is not a border, so the mode is empty, yet
    // the program is still started and the call returns 1.
    for (const Case& c : {Case{15, "AUTO10"}, Case{5, "AUTO05"}, Case{1, "AUTO00"}, Case{7, ""}}) {
        ::DeleteFileW(m_log.c_str());
        // The log of the previous round is deleted first, since its outcome line would end the
        // wait before the new program had written anything. The object is built after BorderLine
        // was set.
        ASSERT_EQ(CInkOrder(Reference()).CallInkOrder(Status({4}, {0x01}), c.border), 1);
        ASSERT_TRUE(WaitForOutcome()) << Log();
        EXPECT_EQ(Logged("values"),
                  std::string("NORVA PX-S100|NORVA PX-S100 Series|USB001|PX-S100|") + c.mode + "|04|01|01");
    }
}

TEST_F(InkOrderTest, AProgramThatCannotStartLeavesNoParameterFile)
{
    const vigtest::EditedFile script(Script(), kDepExeLine, "\"DepExe\", DRIVERDIR+\"\\NOSUCHPOP.EXE\"");
    // If the line were not found, the script would still name the real program and the rest would
    // test the wrong case, so the test stops here.
    ASSERT_TRUE(script.Replaced());
    const std::set<std::wstring> before = ParameterFiles();
    const CInkOrder inkOrder(Reference());
    // The configured path is reported even though no such program can be started; the failure
    // shows up as the 0 returned by CallInkOrder, which also has to remove the file it prepared.
    EXPECT_EQ(inkOrder.PopupProgram(), vigtest::DriverDirectory() + L"\\NOSUCHPOP.EXE");
    EXPECT_EQ(inkOrder.CallInkOrder(Status({3}, {0x01}), 5), 0);
    EXPECT_EQ(ParameterFiles(), before);
}

TEST_F(InkOrderTest, NoProgramStartsNothing)
{
    const vigtest::EditedFile script(Script(), kDepExeLine, "\"DepExe\", \"\"");
    ASSERT_TRUE(script.Replaced());
    const std::set<std::wstring> before = ParameterFiles();
    const CInkOrder inkOrder(Reference());
    EXPECT_EQ(inkOrder.PopupProgram(), L"");
    // Having no program configured is not a failure: the call returns 1 without starting anything
    // or writing a file, whereas a program that cannot start gives 0.
    EXPECT_EQ(inkOrder.CallInkOrder(Status({3}, {0x01}), 5), 1);
    EXPECT_EQ(inkOrder.CheckPopupState(kUserKey), 0);
    ::Sleep(1000);
    // There is no event to wait for when nothing should happen, so the pause gives a wrongly
    // started program time to create its log.
    EXPECT_FALSE(vigtest::Exists(m_log));
    EXPECT_EQ(ParameterFiles(), before);
}

TEST_F(InkOrderTest, WithoutAnInkTankTypeThereAreNoReminders)
{
    const vigtest::EditedFile script(Script(), kTankTypeLine, "");
    ASSERT_TRUE(script.Replaced());
    // Set to 1 beforehand so that the check below can tell an untouched value from one that
    // SetDisableState reset to 0, as it does when a tank type exists.
    vigtest::WriteDword(kUserKey, L"InkOrderDisable", 1);
    const CInkOrder inkOrder(Reference());
    EXPECT_FALSE(inkOrder.Enabled());
    EXPECT_EQ(inkOrder.CallInkOrder(Status({3}, {0x01}), 5), 0);
    EXPECT_EQ(inkOrder.SetDisableState(kUserKey), 0);
    EXPECT_EQ(vigtest::ReadDword(kUserKey, L"InkOrderDisable"), 1u);
    ::Sleep(1000);
    EXPECT_FALSE(vigtest::Exists(m_log));
}

TEST_F(InkOrderTest, TheStartOfAWindowPreparesTheStoredLevelsAndLiftsTheSuppression)
{
    m_borderLine.SetString(L"30,15,5,1");
    vigtest::WriteDword(kUserKey, L"InkOrderLevel_3", 7);
    vigtest::WriteDword(kUserKey, L"InkOrderDisable", 1);
    CInkOrder inkOrder(Reference());
    inkOrder.InitInkOrderLevels(kUserKey);
    EXPECT_EQ(inkOrder.SetDisableState(kUserKey), 1);
    // Slot 3 already had a level and keeps its 7; the other five get the highest border, 30. There
    // are six slots, so a seventh value must not appear.
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(vigtest::ReadDword(kUserKey, vig::order::InkOrderLevelValue(n).c_str()), n == 3 ? 7u : 30u) << n;
    EXPECT_EQ(vigtest::ReadDword(kUserKey, L"InkOrderLevel_7"), std::nullopt);
    EXPECT_EQ(vigtest::ReadDword(kUserKey, L"InkOrderDisable"), 0u);
}

TEST_F(InkOrderTest, ThePopupIsOpenWhileItsMutexExists)
{
    const CInkOrder inkOrder(Reference());
    EXPECT_EQ(inkOrder.CheckPopupState(kUserKey), 0);
    {
        // The mutex name joins the last part of the key path, Printer7, with the program's file
        // name. That is why the bare name Printer7 finds it too and a path ending in Printer8 does
        // not. It is created unowned: its existence is what counts, and it ends when this handle
        // closes with the block.
        const vig::UniqueHandle mutex(::CreateMutexW(nullptr, FALSE, L"/P Printer7/M PXINKPOP.EXE"));
        ASSERT_TRUE(mutex.IsValid());
        EXPECT_EQ(inkOrder.CheckPopupState(kUserKey), 1);
        EXPECT_EQ(inkOrder.CheckPopupState(L"Printer7"), 1);
        EXPECT_EQ(inkOrder.CheckPopupState(L"Software\\Printer8"), 0);
    }
    EXPECT_EQ(inkOrder.CheckPopupState(kUserKey), 0);
}

} // namespace
