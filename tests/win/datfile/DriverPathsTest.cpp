// Lookups through the spooler on the printers the simulated driver's set-up program installed:
// the reference package and a test-only package whose install script holds the awkward cases.
#include "datfile/DriverPaths.h"
#include "datfile/CDatReader.h"
#include "datfile/DriverFiles.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using vigtest::DriverDirectory;

constexpr wchar_t kEdgePrinter[] = L"VIG Edge Printer";
constexpr wchar_t kEdgeDriver[] = L"VIG Edge Test Driver";
constexpr wchar_t kEdgeKey[] = L"Software\\NORVA\\VIG3\\Driver\\VIG Edge Test Driver";
constexpr wchar_t kRefPrinter[] = L"NORVA PX-S100";
constexpr wchar_t kRefNetPrinter[] = L"NORVA PX-S100 (Network)";
constexpr wchar_t kRefDriver[] = L"NORVA PX-S100 Series";
constexpr wchar_t kRefModel[] = L"PX-S100";

std::wstring SystemDirectory()
{
    // Zeroed first, so a failed call gives an empty string.
    wchar_t dir[MAX_PATH] = {};
    ::GetSystemDirectoryW(dir, MAX_PATH);
    return dir;
}

// Loads the edge package's script through its printer before each test. The helpers then look
// names up under that package's one key, answering an empty string or -1 when nothing matches.
class EdgeScriptTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_reader.LoadByPrinter(kEdgePrinter)) << "is the test package installed?"; }
    std::wstring String(const wchar_t* name) const { return m_reader.GetPrivateRegString(kEdgeKey, name); }
    long Number(const wchar_t* name) const { return m_reader.GetPrivateRegDword(kEdgeKey, name); }
    vig::CDatReader m_reader;
};

TEST_F(EdgeScriptTest, DirectoriesExpand)
{
    const std::wstring dir = DriverDirectory();
    EXPECT_EQ(String(L"InstallPath"), dir) << "no trailing backslash";
    EXPECT_EQ(String(L"Plus"), dir + L"\\EDGE.DAT");
    EXPECT_EQ(String(L"System"), SystemDirectory());
}

TEST_F(EdgeScriptTest, NumbersAndQuotedDigits)
{
    EXPECT_EQ(Number(L"Hex"), 30);
    EXPECT_EQ(Number(L"Decimal"), 30);
    EXPECT_EQ(String(L"QuotedDigits"), L"30");
    // Digits in quotes make a string value, which the number lookup does not convert.
    EXPECT_EQ(Number(L"QuotedDigits"), -1);
}

TEST_F(EdgeScriptTest, PlatformSelectors)
{
    // An entry whose selector does not fit the running platform is not found, so the lookup
    // answers -1.
    EXPECT_EQ(Number(L"Nine"), -1);
    EXPECT_EQ(Number(L"NineOr2000"), 2);
    // The test's own pointer size picks the expected entry: 8 bytes expects 64, 4 bytes expects
    // 32.
    EXPECT_EQ(Number(L"Arch"), sizeof(void*) == 8 ? 64 : 32);
    EXPECT_EQ(Number(L"Unknown"), -1);
}

TEST_F(EdgeScriptTest, DuplicatesAdjacentAndApart)
{
    // Of two records for one name, the later wins when they stand next to each other, but the
    // earlier wins when they stand apart.
    EXPECT_EQ(String(L"Adjacent"), L"second");
    EXPECT_EQ(String(L"Apart"), L"first");
}

TEST_F(EdgeScriptTest, QuotesCommentsAndSections)
{
    EXPECT_EQ(String(L"Comment"), L"") << "a ';' inside quotes still starts a comment";
    EXPECT_EQ(String(L"Doubled"), L"say \"hi\"");
    // An empty value answers the same as a missing one, so a caller cannot tell the two apart by
    // this lookup.
    EXPECT_EQ(String(L"Empty"), L"");
    EXPECT_EQ(String(L"LaterSection"), L"");
    EXPECT_EQ(m_reader.GetPrivateRegString(L"Software\\Unquoted", L"Unreachable"), L"");
}

TEST(DriverPaths, EdgeDriverLoadsByDriverNameToo)
{
    vig::CDatReader reader;
    ASSERT_TRUE(reader.LoadByDriver(kEdgeDriver));
    EXPECT_EQ(reader.GetPrivateRegString(kEdgeKey, L"ModelID"), L"EDGE-1");
    EXPECT_EQ(reader.DriverName(), kEdgeDriver);
}

TEST(DriverPaths, ReferencePrinterFiles)
{
    vig::DriverFiles files;
    ASSERT_TRUE(vig::FindDriverFilesByPrinter(kRefPrinter, files));
    EXPECT_EQ(files.driverName, kRefDriver);
    EXPECT_EQ(files.driverDir, DriverDirectory());
    EXPECT_EQ(files.dataFile, DriverDirectory() + L"\\PXS100.DAT");
    // The script's path ends in the very name that the SADatI entry gives, PXS100.INS here.
    EXPECT_EQ(vig::InstallScriptPath(files), DriverDirectory() + L"\\PXS100.INS");
    EXPECT_EQ(vig::ReadDriverInfoKey(files, L"SADatI", 63), L"PXS100.INS");
    EXPECT_EQ(vig::ResolveDriverFile(files, L"PXDRV.DLL"), DriverDirectory() + L"\\PXDRV.DLL");
}

TEST(DriverPaths, OneShotHelpersOnTheReferencePrinter)
{
    const std::wstring dir = DriverDirectory();
    // The local and the network printer share one driver, and with an empty printer name the
    // driver name has to lead to the same files.
    for (const wchar_t* printer : {kRefPrinter, kRefNetPrinter, L""}) {
        const vig::DriverIdentity id{kRefDriver, kRefModel, printer};
        std::wstring value;
        EXPECT_TRUE(vig::GetInstallPath(id, value));
        // Unlike the InstallPath value the reader answers for the edge package, this helper's
        // result ends in a backslash.
        EXPECT_EQ(value, dir + L"\\") << printer;
        EXPECT_TRUE(vig::GetProfilePath(id, value));
        EXPECT_EQ(value, dir + L"\\PXS100.INI") << printer;
        EXPECT_TRUE(vig::GetServicePath(id, value));
        EXPECT_EQ(value, dir + L"\\VGSRV01.EXE") << printer;
        EXPECT_TRUE(vig::GetDriverRegString(L"NetworkMonitoringTimer", id, value));
        EXPECT_EQ(value, L"30");
        EXPECT_TRUE(vig::GetDriverRegString(L"UserModule", id, value));
        EXPECT_EQ(value, sizeof(void*) == 8 ? L"PXUSR64.DLL" : L"PXUSR32.DLL");
    }
    EXPECT_EQ(vig::GetBdApiVersion(kRefDriver, kRefPrinter), 4u);
    // An empty driver name leaves the printer to find the version. A missing version gives 0 here,
    // where the reader's number lookup gives -1.
    EXPECT_EQ(vig::GetBdApiVersion(L"", kRefPrinter), 4u);
    EXPECT_EQ(vig::GetBdApiVersion(kEdgeDriver, L""), 0u) << "no BDAPI_VERSION: 0";
}

TEST(DriverPaths, DriverFilePathFallsBackToTheDefaultFile)
{
    const vig::DriverIdentity id{kRefDriver, kRefModel, kRefPrinter};
    std::wstring path;
    // The profile named by the script exists.
    EXPECT_TRUE(vig::GetDriverFilePath(L"Profile", nullptr, id, path));
    EXPECT_EQ(path, DriverDirectory() + L"\\PXS100.INI");
    // "N_SRCV" names a file that is not there; the default in the install path is used when it is.
    EXPECT_FALSE(vig::GetDriverFilePath(L"N_SRCV", L"NOSUCH.EXE", id, path));
    // The failed call has cleared the path that the call before it had set to PXS100.INI.
    EXPECT_TRUE(path.empty());
    EXPECT_TRUE(vig::GetDriverFilePath(L"N_SRCV", L"PXS100.DAT", id, path));
    EXPECT_EQ(path, DriverDirectory() + L"\\PXS100.DAT");
    // "N_SRUN" names the launcher, which the package installs: the default is not needed.
    EXPECT_TRUE(vig::GetDriverFilePath(L"N_SRUN", L"NOSUCH.EXE", id, path));
    EXPECT_EQ(path, DriverDirectory() + L"\\VGRUN01.EXE");
}

TEST(DriverPaths, EmptyDriverOrModelFails)
{
    // Starts with text in it to show that a failed call empties the result.
    std::wstring value = L"stale";
    EXPECT_FALSE(vig::GetDriverRegString(L"InstallPath", {L"", kRefModel, kRefPrinter}, value));
    EXPECT_TRUE(value.empty());
    EXPECT_FALSE(vig::GetDriverRegString(L"InstallPath", {kRefDriver, L"", kRefPrinter}, value));
    EXPECT_FALSE(vig::GetProfilePath({kRefDriver, L"", kRefPrinter}, value));
    // With no printer named either, an unknown driver fails even though the model is given.
    EXPECT_FALSE(vig::GetInstallPath({L"No Such Driver", kRefModel, L""}, value));
}

} // namespace
