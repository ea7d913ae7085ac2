#include "registry/PrinterKey.h"
#include "registry/PrinterKeyCleanup.h"
#include "registry/PrinterKeyLookup.h"
#include "registry/PrnDllPath.h"

#include "PrinterKeyValues.h"
#include "RegTestDriver.h"
#include "RegistryValues.h"
#include "TestFiles.h"
#include "win/Handles.h"

#include <gtest/gtest.h>

#include <sddl.h>

#include <cwchar>

using namespace vigtest;

namespace {

constexpr wchar_t kVigData[] = L"Software\\NORVA\\VIG3\\VIGData";

// Builds a sub-key name from "P" and the index padded to sixteen digits, so P(3) is
// P0000000000000003. Its 17 characters and the terminator fit the buffer.
std::wstring P(int index)
{
    wchar_t name[32];
    std::swprintf(name, 32, L"P%016d", index);
    return name;
}

std::wstring Local(int index) { return std::wstring(kLocalList) + L"\\" + P(index); }
std::wstring Network(int index) { return std::wstring(kNetworkList) + L"\\" + P(index); }

class PrinterKeyTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body, so no test runs without the driver, while
        // TearDown still clears the keys.
        const RegTestInstall& install = FindRegTestDriver();
        ASSERT_TRUE(install.ok) << std::string(install.error.begin(), install.error.end());
        DeleteTree(kVigData);
        // A "Result" left by an earlier test would otherwise become the library's answer in this
        // one.
        DeleteTree(kPrnDllRecordKey);
    }
    void TearDown() override
    {
        DeleteTree(kVigData);
        DeleteTree(kPrnDllRecordKey);
    }

    struct Registration {
        // No test expects -99, so a result that was never set cannot pass for a real code.
        int result = -99;
        bool network = false;
        std::wstring path;
        bool created = false;
    };
    static Registration Get(const std::wstring& printer, const std::wstring& port)
    {
        Registration r;
        r.result = vig::GetPrinterKey(printer, port, kRegTestModel, r.network, r.path, r.created);
        return r;
    }

    // Tests rewrite the driver's profile; the installed one comes back after each.
    const RestoredFile m_profile{FindRegTestDriver().profilePath};
};

TEST_F(PrinterKeyTest, LookupComparesNamesWithoutRegardToCase)
{
    // The old text must be gone after a failed lookup, so a caller cannot go on with the path of
    // an earlier printer.
    std::wstring path = L"stale";
    EXPECT_EQ(vig::GetTargetPrnKey(L"NORVA PX-S100", false, path), vig::kTargetListMissing);
    EXPECT_EQ(path, L"");
    MakePrinterKey(kLocalList, P(0).c_str(), L"Other");
    // A key without a "Name" lies before the match, so the walk has to pass over it instead of
    // stopping.
    MakePrinterKey(kLocalList, P(1).c_str(), nullptr);
    MakePrinterKey(kLocalList, P(2).c_str(), L"NORVA PX-S100");
    MakePrinterKey(kNetworkList, P(0).c_str(), L"192.168.0.7");

    EXPECT_EQ(vig::GetTargetPrnKey(L"norva Px-s100", false, path), vig::kTargetFound);
    EXPECT_EQ(path, Local(2));
    // The whole name must match, so the added suffix finds nothing. The next check uses the right
    // name with the wrong list, which shows that the two lists are searched separately.
    EXPECT_EQ(vig::GetTargetPrnKey(L"NORVA PX-S100 (Network)", false, path), vig::kTargetNotFound);
    EXPECT_EQ(vig::GetTargetPrnKey(L"NORVA PX-S100", true, path), vig::kTargetNotFound);
    EXPECT_EQ(vig::GetTargetPrnKey(L"192.168.0.7", true, path), vig::kTargetFound);
    EXPECT_EQ(path, Network(0));
    EXPECT_EQ(vig::GetTargetPrnKey(L"", false, path), vig::kTargetNotFound);
}

TEST_F(PrinterKeyTest, ANewKeyFillsTheFirstGap)
{
    MakePrinterKey(kNetworkList, P(0).c_str(), L"10.0.0.1");
    MakePrinterKey(kNetworkList, P(2).c_str(), L"10.0.0.3");
    // Indexes 0 and 2 are taken, so this port gets 1. With 0 to 2 then filled, the port registered
    // at the end of the test gets 3.
    const Registration r = Get(L"", L"10.0.0.2");
    EXPECT_TRUE(r.network);
    EXPECT_EQ(r.path, Network(1));
    EXPECT_EQ(ReadString(r.path, L"Name"), L"10.0.0.2");
    EXPECT_EQ(ReadDword(r.path, L"Setting"), 0u);
    EXPECT_EQ(ReadDword(r.path, L"Timer"), 10u);
    // A port has no printer, so no driver whose status-monitor library could fill the defaults.
    EXPECT_EQ(r.result, 4);
    // The flag stays false although the key was made: it is true only when the library call gave 0
    // as well. Callers must therefore look at the path, not at this flag, to learn whether a key
    // exists.
    EXPECT_FALSE(r.created);
    EXPECT_EQ(Get(L"", L"10.0.0.4").path, Network(3));
}

TEST_F(PrinterKeyTest, RegistrationCallsTheStatusMonitorLibraryOfThePrintersDriver)
{
    // Two keys of the other printer around the gap; both survive the clean-up because it exists.
    MakePrinterKey(kLocalList, P(0).c_str(), kRegTestPrinter2);
    // The upper-case spelling still counts as the existing printer, so the clean-up compares names
    // without regard to case too. Otherwise this key would go and the list would end with two keys
    // instead of three.
    MakePrinterKey(kLocalList, P(2).c_str(), L"VIG REGISTRY TEST PRINTER 2");
    const Registration r = Get(kRegTestPrinter, L"PORT7:");
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.created);
    EXPECT_FALSE(r.network);
    EXPECT_EQ(r.path, Local(1));
    EXPECT_EQ(ReadString(r.path, L"Name"), kRegTestPrinter);
    EXPECT_EQ(ReadString(kPrnDllRecordKey, L"PrinterName"), kRegTestPrinter);
    EXPECT_EQ(ReadString(kPrnDllRecordKey, L"DriverName"), kRegTestDriver);
    EXPECT_EQ(ReadString(kPrnDllRecordKey, L"PortName"), L"PORT7:");
    EXPECT_EQ(ReadString(kPrnDllRecordKey, L"ModelID"), kRegTestModel);
    EXPECT_EQ(ReadString(kPrnDllRecordKey, L"DatFileName"), L"(null)");

    // Found again, in any case of letters, without registering or calling the library.
    DeleteTree(kPrnDllRecordKey);
    const Registration again = Get(L"vig registry TEST printer", L"");
    EXPECT_EQ(again.result, 0);
    EXPECT_FALSE(again.created);
    EXPECT_EQ(again.path, Local(1));
    // The record was deleted just before the second call, so its absence proves that the library
    // was not called again.
    EXPECT_FALSE(KeyExists(kPrnDllRecordKey));
    EXPECT_EQ(SubKeys(kLocalList).size(), 3u);
}

TEST_F(PrinterKeyTest, TheStatusMonitorLibrarysResultDecides)
{
    struct Case {
        const char* what;
        const wchar_t* prnDll; // the profile's "PrnDll"; null: no such key
        DWORD exportResult;
        int result;
    } cases[] = {
        {"export result passed on", L"VIGREGPRN.DLL", 7, 7},
        {"library missing", L"MISSING.DLL", 0, 4},
        {"export missing", L"NOEXPORT.DLL", 0, 5},
        {"no PrnDll key", nullptr, 0, 4},
    };
    for (const Case& c : cases) {
        // Without this the second case would find the key of the first, return 0 at once and never
        // reach the library.
        DeleteTree(kVigData);
        WriteRegTestProfile(c.prnDll ? std::wstring(L"PrnDll=") + c.prnDll + L"\n" : L"ITEMNUM=0\n");
        // The test library hands this number back, so 7 comes out of the registration unchanged.
        // In the other cases the export is not reached and the registration supplies the code
        // itself: 4 when no library can be loaded, 5 when the library lacks the function.
        WriteDword(kPrnDllRecordKey, L"Result", c.exportResult);
        const Registration r = Get(kRegTestPrinter, L"");
        EXPECT_EQ(r.result, c.result) << c.what;
        EXPECT_FALSE(r.created) << c.what;
        // The key itself exists all the same.
        EXPECT_EQ(r.path, Local(0)) << c.what;
        EXPECT_EQ(ReadString(r.path, L"Name"), kRegTestPrinter) << c.what;
    }
}

// Without the install folder there is no library to name: a file of that name in the current folder
// is nobody's.
TEST_F(PrinterKeyTest, ThePrnDllPathNeedsTheInstallFolder)
{
    const RegTestInstall& install = FindRegTestDriver();
    const vig::DriverIdentity id{kRegTestDriver, kRegTestModel, kRegTestPrinter};
    std::wstring path;
    ASSERT_TRUE(vig::GetPrnDllPath(id, path));
    EXPECT_EQ(path, install.installDir + L"\\VIGREGPRN.DLL");
    {
        const MovedAside gone(install.installDir);
        ASSERT_TRUE(gone.Moved());
        EXPECT_FALSE(vig::GetPrnDllPath(id, path));
    }
    EXPECT_EQ(path, L"");

    WriteRegTestProfile(L"ITEMNUM=0\n");
    EXPECT_FALSE(vig::GetPrnDllPath(id, path));
    WriteRegTestProfile(L"PrnDll=" + std::wstring(300, L'x') + L".DLL\n");
    EXPECT_FALSE(vig::GetPrnDllPath(id, path));
    EXPECT_FALSE(vig::GetPrnDllPath({L"No Such Driver", kRegTestModel, L""}, path));
}

TEST_F(PrinterKeyTest, CleanUpRemovesKeysOfPrintersThatAreGone)
{
    constexpr wchar_t kDeleted[] = L"VIG Registry Test Deleted Printer";
    ASSERT_TRUE(AddRegTestPrinter(kDeleted));
    MakePrinterKey(kLocalList, P(0).c_str(), kRegTestPrinter2);
    MakePrinterKey(kLocalList, P(1).c_str(), nullptr);
    MakePrinterKey(kLocalList, P(2).c_str(), L"");
    MakePrinterKey(kLocalList, P(3).c_str(), kDeleted);
    // Nested sub-keys make a plain RegDeleteKeyW fail, so the clean-up must delete the whole tree
    // below a stale key.
    WriteDword(Local(3) + L"\\Notify\\Deeper", L"012", 1);
    MakePrinterKey(kLocalList, P(4).c_str(), L"No Such Printer");
    MakePrinterKey(kLocalList, P(5).c_str(), kRegTestPrinter);
    MakePrinterKey(kNetworkList, P(0).c_str(), nullptr);
    MakePrinterKey(kNetworkList, P(1).c_str(), L"");
    MakePrinterKey(kNetworkList, P(2).c_str(), L"No Such Port");
    // The printer goes only now, so that its key looks like one left over from a printer that did
    // exist.
    ASSERT_TRUE(DeleteRegTestPrinter(kDeleted));

    EXPECT_EQ(vig::CleanUpPrinterKeys(), 0);
    // Four stale keys lie side by side at 1 to 4: no name, an empty name, a deleted printer and an
    // unknown one. Deleting while counting upwards would shift the later keys and skip some of
    // them.
    EXPECT_EQ(SubKeys(kLocalList), (std::vector<std::wstring>{P(0), P(5)}));
    // The network list drops keys with a missing or empty name but keeps "No Such Port", since its
    // names are not checked against anything that exists.
    EXPECT_EQ(SubKeys(kNetworkList), (std::vector<std::wstring>{P(2)}));
}

TEST_F(PrinterKeyTest, TheNextRegistrationRemovesTheKeyOfADeletedPrinter)
{
    constexpr wchar_t kDeleted[] = L"VIG Registry Test Deleted Printer";
    ASSERT_TRUE(AddRegTestPrinter(kDeleted));
    const Registration first = Get(kDeleted, L"");
    ASSERT_EQ(first.result, 0);
    ASSERT_EQ(first.path, Local(0));
    ASSERT_TRUE(DeleteRegTestPrinter(kDeleted));

    // A registration for a port still cleans the local list, so the deleted printer's key goes
    // although this call concerns the other list.
    const Registration next = Get(L"", L"10.0.0.9");
    EXPECT_EQ(next.path, Network(0));
    EXPECT_FALSE(KeyExists(first.path));
    // The freed index is the next local printer's.
    EXPECT_EQ(Get(kRegTestPrinter, L"").path, Local(0));
}

// A stale key whose tree cannot be deleted keeps the mark the clean-up wrote before deleting.
TEST_F(PrinterKeyTest, AStaleKeyIsMarkedBeforeItIsDeleted)
{
    MakePrinterKey(kLocalList, P(0).c_str(), L"No Such Printer");
    WriteDword(Local(0), L"Setting", 0);
    // Both lists must exist, or the clean-up would return -1 instead of the 0 expected below.
    CreateKey(kNetworkList);
    const std::wstring locked = Local(0) + L"\\Notify";
    CreateKey(locked);
    {
        vig::UniqueRegKey key;
        ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, locked.c_str(), 0, WRITE_DAC, key.Put()), ERROR_SUCCESS);
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        // The first entry denies everyone the right to delete the key, the second allows everyone
        // all other access. The key can thus still be opened and read, and its access list can be
        // changed back later, but deleting it fails.
        ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(D;;SD;;;WD)(A;;KA;;;WD)",
                                                                           SDDL_REVISION_1, &descriptor, nullptr));
        // The result is kept and checked after the descriptor is freed, because a failed ASSERT
        // leaves the function at once.
        const LONG set = ::RegSetKeySecurity(key.Get(), DACL_SECURITY_INFORMATION, descriptor);
        ::LocalFree(descriptor);
        ASSERT_EQ(set, ERROR_SUCCESS);
    }
    EXPECT_EQ(vig::CleanUpPrinterKeys(), 0);
    // The mark is 255 where the test wrote 0. The clean-up returned 0 all the same, so its result
    // does not tell whether a stale key is really gone.
    EXPECT_EQ(ReadDword(Local(0), L"Setting"), 255u);

    // Unlocked, the next clean-up finishes the job.
    {
        vig::UniqueRegKey key;
        // The entry that denies deletion leaves WRITE_DAC granted, which is what lets the key be
        // unlocked here.
        ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, locked.c_str(), 0, WRITE_DAC, key.Put()), ERROR_SUCCESS);
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;KA;;;WD)", SDDL_REVISION_1,
                                                                           &descriptor, nullptr));
        ::RegSetKeySecurity(key.Get(), DACL_SECURITY_INFORMATION, descriptor);
        ::LocalFree(descriptor);
    }
    EXPECT_EQ(vig::CleanUpPrinterKeys(), 0);
    EXPECT_FALSE(KeyExists(Local(0)));
}

TEST_F(PrinterKeyTest, CleanUpStopsWhenAListIsMissing)
{
    MakePrinterKey(kNetworkList, P(0).c_str(), nullptr);
    EXPECT_EQ(vig::CleanUpPrinterKeys(), -1);
    EXPECT_TRUE(KeyExists(Network(0))) << "no local list: the network list is not walked";

    DeleteTree(kVigData);
    MakePrinterKey(kLocalList, P(0).c_str(), nullptr);
    // The local list is walked first, so its nameless key is already gone when the missing network
    // list ends the clean-up with -1.
    EXPECT_EQ(vig::CleanUpPrinterKeys(), -1);
    EXPECT_FALSE(KeyExists(Local(0)));
}

TEST_F(PrinterKeyTest, RegistrationFailuresGiveTheirCodes)
{
    // The registry refuses a lasting key below a volatile one.
    auto makeVolatile = [](const wchar_t* path) {
        vig::UniqueRegKey key;
        return ::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                 key.Put(), nullptr) == ERROR_SUCCESS;
    };
    // Only the top key is volatile, so creating the list below it fails. The code 4 also stands
    // for a missing library, but there the path is filled and here it is empty.
    ASSERT_TRUE(makeVolatile(kVigData));
    Registration r = Get(L"", L"10.0.0.1");
    EXPECT_EQ(r.result, 4) << "list key not created";
    EXPECT_EQ(r.path, L"");

    DeleteTree(kVigData);
    ASSERT_TRUE(makeVolatile(kVigData));
    // Now the list exists and can be opened, so the failure moves one level down to the sub-key
    // and the code becomes 3.
    ASSERT_TRUE(makeVolatile(kNetworkList));
    r = Get(L"", L"10.0.0.1");
    EXPECT_EQ(r.result, 3) << "sub-key not created";
    EXPECT_EQ(r.path, L"");
    EXPECT_TRUE(SubKeys(kNetworkList).empty());

    // With both names empty there is nothing to register. A printer name of 260 characters is
    // refused with the same code.
    EXPECT_EQ(Get(L"", L"").result, -1);
    EXPECT_EQ(Get(std::wstring(260, L'x'), L"").result, -1);
}

} // namespace
