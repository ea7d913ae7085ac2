/*
 * Tests UsrDatRegistry, a key class that reads machine keys through a driver's user-data library
 * while one is bound and directly from the registry otherwise. The binding is shared by the whole
 * process, so the fixture releases it before and after each test. The same value names are stored
 * twice with different contents, in the real machine key and where the simulated library looks, so
 * an answer tells which way it came. A test typically names a library in a data file, binds it,
 * reads and then releases.
 */
#include "registry/RegistryKey.h"
#include "registry/UsrDatBinding.h"
#include "registry/UsrDatRegistry.h"

#include "RegTestDriver.h"
#include "RegistryValues.h"
#include "TestFiles.h"
#include "win/ProcAddress.h"

#include <gtest/gtest.h>

using vig::UsrDatRegistry;
using namespace vigtest;

namespace {

#if defined(_WIN64)
// The data file's key and the library names depend on the build, since a process can load only
// DLLs of its own bitness.
constexpr char kLibraryKey[] = "USRDAT0164";
constexpr wchar_t kLibrary[] = L"PXUSR64.DLL";
constexpr wchar_t kLibraryMissing17[] = L"PXUSR64M.DLL";
constexpr wchar_t kDefaultLibrary[] = L"USRDAT64.DLL";
#else
constexpr char kLibraryKey[] = "USRDAT01";
constexpr wchar_t kLibrary[] = L"PXUSR32.DLL";
constexpr wchar_t kLibraryMissing17[] = L"PXUSR32M.DLL";
constexpr wchar_t kDefaultLibrary[] = L"USRDAT32.DLL";
#endif

constexpr wchar_t kMachineKey[] = L"Software\\NORVA\\VIGRegTest\\Machine";
// Where the simulated library keeps that machine key.
constexpr wchar_t kShadowKey[] = L"Software\\NORVA\\SimUsrDat\\Machine\\Software\\NORVA\\VIGRegTest\\Machine";

using CallCountFunction = LONG(WINAPI*)(DWORD ordinal);

class UsrDatRegistryTest : public testing::Test {
protected:
    void SetUp() override
    {
        UsrDatRegistry::Release();
        m_dir = FreshTempDir(L"vigusrdat");
        // Copies in a private folder give the library a path of its own, by which Calls and the
        // tests see whether it is loaded.
        for (const wchar_t* name : {kLibrary, kLibraryMissing17}) {
            ASSERT_TRUE(::CopyFileW((ProgramDir() + L"\\" + name).c_str(), (m_dir + L"\\" + name).c_str(), FALSE));
        }
        m_files.driverName = L"Test";
        m_files.driverDir = m_dir;
        m_files.dataFile = m_dir + L"\\DRIVER.DAT";
        WriteString(kMachineKey, L"Where", L"machine", HKEY_LOCAL_MACHINE);
        WriteDword(kMachineKey, L"Number", 1, HKEY_LOCAL_MACHINE);
        WriteString(kShadowKey, L"Where", L"library");
        WriteDword(kShadowKey, L"Number", 2);
    }
    void TearDown() override
    {
        UsrDatRegistry::Release();
        DeleteTree(L"Software\\NORVA\\VIGRegTest", HKEY_LOCAL_MACHINE);
        DeleteTree(L"Software\\NORVA\\SimUsrDat\\Machine\\Software\\NORVA\\VIGRegTest");
    }
    // The data file's "User Mode Printer Driver Information" names the library (no key when null).
    void NameLibrary(const wchar_t* name)
    {
        std::string text = "[User Mode Printer Driver Information]\r\nSADatI=X.INS\r\n";
        if (name) {
            text += std::string(kLibraryKey) + "=";
            for (const wchar_t* c = name; *c; ++c) text.push_back(static_cast<char>(*c));
            text += "\r\n";
        }
        WriteBytes(m_files.dataFile, text);
    }
    std::wstring Where() const
    {
        // A new key is opened on each call, so the answer follows the binding at that moment.
        UsrDatRegistry key(kMachineKey);
        return key.Open() ? key.ReadString(L"Where", L"<default>") : L"<not opened>";
    }
    LONG Calls(DWORD ordinal) const
    {
        // GetModuleHandle adds no reference, so looking does not keep the library loaded. The
        // negative results below cannot be taken for a count.
        const HMODULE module = ::GetModuleHandleW((m_dir + L"\\" + kLibrary).c_str());
        if (!module) return -100;
        const auto callCount = vig::ProcAddress<CallCountFunction>(module, MAKEINTRESOURCEA(14));
        if (!callCount) return -200;
        return callCount(ordinal);
    }

    std::wstring m_dir;
    vig::DriverFiles m_files;
};

TEST_F(UsrDatRegistryTest, MachineReadsGoThroughTheLibraryOnlyWhileItIsBound)
{
    EXPECT_EQ(Where(), L"machine");
    NameLibrary(kLibrary);
    ASSERT_EQ(vig::BindUsrDatLibrary(m_files), 1);
    {
        UsrDatRegistry key(kMachineKey);
        // Ordinal 4 is the open, 11 the query and 7 the close. Only differences from these
        // starting counts are checked. For queries that is two for the string, one for the number
        // and one for the missing value, 4 in all.
        const LONG opened = Calls(4), queried = Calls(11), closed = Calls(7);
        ASSERT_TRUE(key.Open());
        EXPECT_EQ(key.ReadString(L"Where", L""), L"library");
        EXPECT_EQ(key.ReadNumber(L"Number", 0), 2u);
        EXPECT_EQ(key.ReadNumber(L"Missing", 9), 9u);
        EXPECT_EQ(Calls(4), opened + 1);
        // A string read asks for the size first; a missing value is one more query.
        EXPECT_EQ(Calls(11), queried + 4);
        key.Close();
        EXPECT_EQ(Calls(7), closed + 1);
    }
    // The key class of the user's own keys is never rerouted.
    vig::RegistryKey plain(HKEY_LOCAL_MACHINE, kMachineKey);
    ASSERT_TRUE(plain.Open());
    EXPECT_EQ(plain.ReadString(L"Where", L""), L"machine");

    UsrDatRegistry::Release();
    EXPECT_EQ(Where(), L"machine");
    EXPECT_EQ(::GetModuleHandleW((m_dir + L"\\" + kLibrary).c_str()), nullptr);
}

TEST_F(UsrDatRegistryTest, BindingNeedsTheFileAndAllTwentyOrdinals)
{
    struct Case {
        const char* what;
        const wchar_t* dataFileName; // null: the key is missing
        const wchar_t* copyAsDefault;
        int result;
    } cases[] = {
        {"named library", kLibrary, nullptr, 1},
        {"default name when the key is missing", nullptr, kLibrary, 1},
        {"default name, file missing", nullptr, nullptr, -1},
        {"named file missing", L"NOSUCH.DLL", nullptr, -1},
        {"ordinal 17 missing", kLibraryMissing17, nullptr, -1},
        {"not a library", L"DRIVER.DAT", nullptr, -1},
    };
    // Each round starts unbound and without the default library. The release at the end comes
    // before the next round's delete because Windows does not delete a loaded DLL, and a binding
    // left over would make later cases return 1.
    for (const Case& c : cases) {
        ::DeleteFileW((m_dir + L"\\" + kDefaultLibrary).c_str());
        if (c.copyAsDefault) {
            ASSERT_TRUE(::CopyFileW((m_dir + L"\\" + c.copyAsDefault).c_str(),
                                    (m_dir + L"\\" + kDefaultLibrary).c_str(), FALSE));
        }
        NameLibrary(c.dataFileName);
        EXPECT_EQ(vig::BindUsrDatLibrary(m_files), c.result) << c.what;
        EXPECT_EQ(vig::IsUsrDatLibraryBound(), c.result == 1) << c.what;
        // A failed bind leaves reads going straight to the registry.
        EXPECT_EQ(Where(), c.result == 1 ? L"library" : L"machine") << c.what;
        UsrDatRegistry::Release();
    }
}

TEST_F(UsrDatRegistryTest, AnExistingBindingIsKeptByLaterCalls)
{
    NameLibrary(kLibrary);
    ASSERT_EQ(vig::BindUsrDatLibrary(m_files), 1);
    // This library would fail on its own because ordinal 17 is missing, and the printer named
    // below does not exist. Both calls still give 1, since the binding in place is kept whatever
    // they name.
    NameLibrary(kLibraryMissing17);
    EXPECT_EQ(vig::BindUsrDatLibrary(m_files), 1);
    EXPECT_EQ(UsrDatRegistry::Initialize(UsrDatRegistry::kByPrinter, L"No Such Printer"), 1);
    EXPECT_EQ(Where(), L"library");
}

TEST_F(UsrDatRegistryTest, AKeyOpenedThroughTheLibraryOutlivesTheRelease)
{
    NameLibrary(kLibrary);
    ASSERT_EQ(vig::BindUsrDatLibrary(m_files), 1);
    UsrDatRegistry key(kMachineKey);
    ASSERT_TRUE(key.Open());
    // Release ends the binding for new keys, but the open key still needs the library for its
    // reads and its close, so the library stays loaded until that close.
    UsrDatRegistry::Release();
    EXPECT_FALSE(vig::IsUsrDatLibraryBound());
    EXPECT_EQ(key.ReadString(L"Where", L""), L"library");
    EXPECT_NE(::GetModuleHandleW((m_dir + L"\\" + kLibrary).c_str()), nullptr);
    key.Close();
    EXPECT_EQ(::GetModuleHandleW((m_dir + L"\\" + kLibrary).c_str()), nullptr);
}

TEST_F(UsrDatRegistryTest, InitializeFindsTheLibraryOfAPrinterOrADriver)
{
    const RegTestInstall& install = FindRegTestDriver();
    ASSERT_TRUE(install.ok) << std::string(install.error.begin(), install.error.end());
    // The name must fit the kind: a printer name given as a driver finds nothing. Kinds 3 and 0
    // fail even with a name that exists.
    struct Case {
        int kind;
        const wchar_t* name;
        int result;
    } cases[] = {
        {UsrDatRegistry::kByPrinter, kRegTestPrinter, 1},
        {UsrDatRegistry::kByDriver, kRegTestDriver, 1},
        {UsrDatRegistry::kByPrinter, L"No Such Printer", -1},
        {UsrDatRegistry::kByDriver, L"No Such Driver", -1},
        {UsrDatRegistry::kByDriver, kRegTestPrinter, -1},
        {3, kRegTestPrinter, -1},
        {0, kRegTestDriver, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UsrDatRegistry::Initialize(c.kind, c.name), c.result) << c.kind;
        if (c.result == 1) {
            EXPECT_NE(::GetModuleHandleW((install.driverDir + L"\\" + kLibrary).c_str()), nullptr);
            EXPECT_EQ(Where(), L"library");
        }
        // Without this the binding of a good case would stay and turn the failures after it into
        // 1.
        UsrDatRegistry::Release();
        EXPECT_EQ(Where(), L"machine");
    }
}

} // namespace
