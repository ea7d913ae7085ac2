/*
 * Values kept per printer are written and read back: the last status reply with its channel, the
 * communication status, the switch that turns monitoring off and the IC_JP defaults. Most
 * functions here find the key from a printer name or, when that is empty, a port, so the fixture
 * prepares one named key in each list. The monitoring switch is different: it lives in the
 * spooler's printer data and needs a real printer. The IC_JP tests also use a machine-wide key and
 * read the trace log to tell one failure from another.
 */
#include "registry/IcJpKey.h"
#include "registry/MonitoringSwitch.h"
#include "registry/PrinterStatusStore.h"
#include "registry/RegistryKey.h"
#include "trace/TraceScope.h"

#include "PrinterKeyValues.h"
#include "RegTestDriver.h"
#include "RegistryValues.h"
#include "TestFiles.h"
#include "win/Handles.h"

#include <gtest/gtest.h>

#include <winspool.h>

using namespace vigtest;

namespace {

constexpr wchar_t kVigData[] = L"Software\\NORVA\\VIG3\\VIGData";
// Index 3 with nothing below it makes sure that the key is found by its "Name" and not by a fixed
// position.
const std::wstring kKey = std::wstring(kLocalList) + L"\\P0000000000000003";
const std::wstring kNetKey = std::wstring(kNetworkList) + L"\\P0000000000000000";

class PrinterStateTest : public testing::Test {
protected:
    void SetUp() override
    {
        DeleteTree(kVigData);
        WriteString(kKey, L"Name", L"NORVA PX-S100");
        WriteString(kNetKey, L"Name", L"10.1.1.1");
    }
    void TearDown() override { DeleteTree(kVigData); }
};

TEST_F(PrinterStateTest, StatusIsStoredWithItsChannel)
{
    // A zero byte lies inside the nine bytes, so a reply handled as text would lose its last two.
    const BYTE reply[] = {'@', 'B', 'D', 'C', ' ', 'S', 'T', 0x00, 0x07};
    EXPECT_EQ(vig::StorePrinterStatus(L"norva PX-S100", L"USB001", reply, sizeof reply, 0x10000005), vig::kStoreDone);
    vig::RegistryKey key(HKEY_CURRENT_USER, kKey);
    ASSERT_TRUE(key.Open());
    EXPECT_EQ(key.StatusSize(), sizeof reply);
    EXPECT_EQ(key.ReadStatus(), std::vector<BYTE>(reply, reply + sizeof reply));
    EXPECT_EQ(ReadDword(kKey, L"Channel"), 0x10000005u);

    EXPECT_EQ(vig::StorePrinterStatus(L"", L"10.1.1.1", reply, 3, 4), vig::kStoreDone);
    EXPECT_EQ(ReadDword(kNetKey, L"Channel"), 4u);
    EXPECT_EQ(vig::StorePrinterStatus(L"Unknown", L"", reply, 3, 4), vig::kStoreNoKey);
    EXPECT_EQ(vig::StorePrinterStatus(L"", L"", reply, 3, 4), vig::kStoreNoKey);
    // The printer has a key, yet a null reply with a length of 3 gives the code for a key that was
    // not opened.
    EXPECT_EQ(vig::StorePrinterStatus(L"NORVA PX-S100", L"", nullptr, 3, 4), vig::kStoreKeyNotOpened);
}

TEST_F(PrinterStateTest, ComStatusReadsTwoUntilWritten)
{
    EXPECT_EQ(vig::ReadComStatus(L"NORVA PX-S100", L""), 2u);
    EXPECT_EQ(vig::StoreComStatus(L"NORVA PX-S100", L"", 4), vig::kStoreDone);
    EXPECT_EQ(vig::ReadComStatus(L"NORVA PX-S100", L""), 4u);
    EXPECT_EQ(ReadDword(kKey, L"ComStatus"), 4u);
    // The two defaults differ: 2 means that the key is there without a "ComStatus", 1 that no key
    // was found. The 4 stored for the local printer must not show up here.
    EXPECT_EQ(vig::ReadComStatus(L"", L"10.1.1.1"), 2u);
    EXPECT_EQ(vig::ReadComStatus(L"Unknown", L""), 1u);
    EXPECT_EQ(vig::StoreComStatus(L"Unknown", L"", 5), vig::kStoreNoKey);
}

TEST(MonitoringSwitch, VigSettingOneOrAMissingPrinterSwitchesMonitoringOff)
{
    const RegTestInstall& install = FindRegTestDriver();
    ASSERT_TRUE(install.ok) << std::string(install.error.begin(), install.error.end());
    // A printer of its own, since the spooler offers no way to delete a printer data value.
    constexpr wchar_t kPrinter[] = L"VIG Registry Test Switch Printer";
    // Removes a printer left by an interrupted run. The result is ignored because normally there
    // is none.
    DeleteRegTestPrinter(kPrinter);
    ASSERT_TRUE(AddRegTestPrinter(kPrinter));
    EXPECT_FALSE(vig::IsMonitoringSwitchedOff(kPrinter)) << "no VIGSetting";
    {
        vig::UniquePrinter printer;
        // Setting printer data needs administrative access to the printer, which a handle opened
        // with default rights may lack.
        PRINTER_DEFAULTSW access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
        ASSERT_TRUE(::OpenPrinterW(const_cast<wchar_t*>(kPrinter), printer.Put(), &access));
        struct Case {
            DWORD type;
            DWORD value;
            DWORD size;
            bool off;
        } cases[] = {
            {REG_DWORD, 1, 4, true},
            {REG_DWORD, 0, 4, false},
            {REG_DWORD, 2, 4, false},
            {REG_BINARY, 1, 1, false}, // one byte is no number
        };
        for (const Case& c : cases) {
            // The spooler call takes a pointer to changeable bytes, so the constant case value is
            // copied first. For the REG_BINARY case the low byte comes first in memory, so the
            // single byte stored is 1 and still must not switch monitoring off.
            DWORD value = c.value;
            ASSERT_EQ(::SetPrinterDataW(printer.Get(), const_cast<wchar_t*>(L"VIGSetting"), c.type,
                                        reinterpret_cast<BYTE*>(&value), c.size),
                      static_cast<DWORD>(ERROR_SUCCESS));
            EXPECT_EQ(vig::IsMonitoringSwitchedOff(kPrinter), c.off) << c.value << " of " << c.size << " bytes";
        }
    }
    // The block above has closed its printer handle by now, so the next check meets a printer that
    // is really gone. One that cannot be opened counts as switched off.
    EXPECT_TRUE(DeleteRegTestPrinter(kPrinter));
    EXPECT_TRUE(vig::IsMonitoringSwitchedOff(kPrinter)) << "deleted printer";
    EXPECT_TRUE(vig::IsMonitoringSwitchedOff(L""));
}

class IcJpKeyTest : public PrinterStateTest {
protected:
    void SetUp() override
    {
        PrinterStateTest::SetUp();
        // This key is in the machine's part of the registry, so these tests need the rights to
        // write there.
        DeleteTree(kMachine, HKEY_LOCAL_MACHINE);
        m_log = vig::TraceScope::LogPath();
        // The folder is made first, since it may not exist yet. The old log is then deleted before
        // tracing starts, or lines of an earlier test could satisfy Logged.
        MakeDirs(m_log.substr(0, m_log.rfind(L'\\')));
        ::DeleteFileW(m_log.c_str());
        vig::TraceScope::SetSwitchForTest(true);
    }
    void TearDown() override
    {
        // Tracing stops before the log is deleted, so that nothing writes it anew.
        vig::TraceScope::SetSwitchForTest(false);
        ::DeleteFileW(m_log.c_str());
        DeleteTree(kMachine, HKEY_LOCAL_MACHINE);
        PrinterStateTest::TearDown();
    }
    std::wstring Log() const { return U16LE(ReadBytes(m_log), 2); }
    // Searches the whole log, so whatever stands before the text on its line does not matter,
    // while the line break in the searched text fixes where the line ends.
    bool Logged(const wchar_t* line) const { return Log().find(line) != std::wstring::npos; }

    static constexpr wchar_t kMachine[] = L"software\\NORVA\\VIG Registry Test Driver IC_JP";
    const std::wstring kIcJp = kKey + L"\\IC_JP";
    std::wstring m_log;
};

TEST_F(IcJpKeyTest, CopiesTheMachineDefaultsOnce)
{
    WriteDword(kMachine, L"Disable", 1, HKEY_LOCAL_MACHINE);
    DWORD envCheck = 0;
    EXPECT_EQ(vig::PrepareIcJpKey(kKey, kRegTestDriver, envCheck), 0);
    EXPECT_EQ(envCheck, 1u);
    EXPECT_EQ(ReadDword(kIcJp, L"Initialize"), 0u);
    EXPECT_EQ(ReadDword(kIcJp, L"Disable"), 1u);
    EXPECT_EQ(ReadDword(kIcJp, L"EnvCheck"), 1u);

    // Both sides are changed to show where the second call reads: it returns 1, takes "EnvCheck" 0
    // from the user's key and leaves "Disable" at 1 although the machine now says 0.
    WriteDword(kIcJp, L"EnvCheck", 0);
    WriteDword(kMachine, L"Disable", 0, HKEY_LOCAL_MACHINE);
    EXPECT_EQ(vig::PrepareIcJpKey(kKey, kRegTestDriver, envCheck), 1);
    EXPECT_EQ(envCheck, 0u);
    EXPECT_EQ(ReadDword(kIcJp, L"Disable"), 1u);
    EXPECT_TRUE(Logged(L"HKCU IC_JP already exist\n"));

    // A missing "EnvCheck" in an existing key counts as 1, the same value a new key gets.
    DeleteValue(kIcJp, L"EnvCheck");
    EXPECT_EQ(vig::PrepareIcJpKey(kKey, kRegTestDriver, envCheck), 1);
    EXPECT_EQ(envCheck, 1u);
}

TEST_F(IcJpKeyTest, InitializeEndsAsZero)
{
    // The machine's 1 must not reach the user's key. "Disable" is absent on the machine side here
    // and comes out as 0.
    WriteDword(kMachine, L"Initialize", 1, HKEY_LOCAL_MACHINE);
    DWORD envCheck = 0;
    EXPECT_EQ(vig::PrepareIcJpKey(kKey, kRegTestDriver, envCheck), 0);
    EXPECT_EQ(ReadDword(kIcJp, L"Initialize"), 0u);
    EXPECT_EQ(ReadDword(kIcJp, L"Disable"), 0u);
    EXPECT_TRUE(SubKeys(kIcJp).empty());
}

TEST_F(IcJpKeyTest, MissingKeysAreTraced)
{
    DWORD envCheck = 7;
    EXPECT_EQ(vig::PrepareIcJpKey(kKey, kRegTestDriver, envCheck), -1);
    EXPECT_TRUE(Logged(L"Open error : HKLM IC_JP\n"));
    EXPECT_FALSE(KeyExists(kIcJp));
    // After a failure the caller's value is left as it was, so it must be set before the call.
    EXPECT_EQ(envCheck, 7u);

    // With the machine key in place the first step succeeds, so the next failure can come only
    // from the user's side.
    WriteDword(kMachine, L"Initialize", 0, HKEY_LOCAL_MACHINE);
    // A key name longer than the registry allows cannot be created.
    const std::wstring tooLong = kKey + L"\\" + std::wstring(300, L'x');
    EXPECT_EQ(vig::PrepareIcJpKey(tooLong, kRegTestDriver, envCheck), -1);
    EXPECT_TRUE(Logged(L"Open error : HKCU IC_JP\n"));
}

} // namespace
