/*
 * Writes small install scripts to a temporary folder, loads them into a reader and checks the
 * values it answers by registry key and name. The script tests share one fixture, whose folder is
 * made before the test body runs and whose load step writes the script and names a fixed driver
 * directory. The remaining tests need no script: they check how driver and data file paths are
 * split and joined, and that unknown printers and drivers are refused.
 */
#include "datfile/CDatReader.h"
#include "datfile/DriverFiles.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

constexpr wchar_t kKey[] = L"Software\\NORVA\\VIG3\\Driver\\Sim Driver";

class CDatReaderScriptTest : public testing::Test {
protected:
    void SetUp() override { m_dir = vigtest::FreshTempDir(L"vigdat"); }
    // Overwrites the same SIM.INS each time, so a test can load several scripts in turn into the
    // one reader.
    bool Load(const std::string& script)
    {
        vigtest::WriteBytes(m_dir + L"\\SIM.INS", script);
        return m_reader.LoadScript(m_dir + L"\\SIM.INS", L"C:\\drv");
    }
    std::wstring m_dir;
    vig::CDatReader m_reader;
};

TEST_F(CDatReaderScriptTest, AnswersStringsAndNumbers)
{
    ASSERT_TRUE(Load("[Install]\r\n"
                     "REGPATH = DRV, \"HKEY_LOCAL_MACHINE\\Software\\NORVA\\VIG3\\Driver\\Sim Driver\"\r\n"
                     "REGENTER = DRV, \"InstallPath\", DRIVERDIR\r\n"
                     "REGENTER = DRV, \"BDAPI_VERSION\", 0x4\r\n"
                     "REGENTER = DRV, \"ModelID\", \"SIM-100\"\r\n"));
    // DRIVERDIR stands for the directory given to LoadScript, and the value name matches whatever
    // its case.
    EXPECT_EQ(m_reader.GetPrivateRegString(kKey, L"installpath"), L"C:\\drv");
    EXPECT_EQ(m_reader.GetPrivateRegString(L"SOFTWARE\\norva\\VIG3\\Driver\\SIM DRIVER", L"ModelID"), L"SIM-100");
    EXPECT_EQ(m_reader.GetPrivateRegDword(kKey, L"BDAPI_VERSION"), 4);
    // A value of the other type, or a missing one, answers the "not found" result.
    EXPECT_EQ(m_reader.GetPrivateRegString(kKey, L"BDAPI_VERSION"), L"");
    EXPECT_EQ(m_reader.GetPrivateRegDword(kKey, L"ModelID"), -1);
    EXPECT_EQ(m_reader.GetPrivateRegDword(kKey, L"Missing"), -1);
}

TEST_F(CDatReaderScriptTest, LoadFailsUnlessBothListsHaveRecords)
{
    EXPECT_FALSE(Load("[Install]\r\nREGPATH = DRV, \"HKEY_LOCAL_MACHINE\\Software\\X\"\r\n"));
    EXPECT_FALSE(Load("[Install]\r\nREGENTER = DRV, \"A\", 1\r\n"));
    EXPECT_FALSE(Load(""));
    EXPECT_FALSE(m_reader.LoadScript(m_dir + L"\\MISSING.INS", L"C:\\drv"));
    // The key and the value name each came in a different failed script, so neither load may leave
    // its record behind.
    EXPECT_EQ(m_reader.GetPrivateRegDword(L"Software\\X", L"A"), -1);
}

TEST_F(CDatReaderScriptTest, SystemDirectoryExpandsToTheRealOne)
{
    // Bare line feeds and missing spaces parse too, and + joins the directory to the quoted tail.
    ASSERT_TRUE(Load("[Install]\nREGPATH=P,\"HKEY_LOCAL_MACHINE\\K\"\nREGENTER=P,\"S\",SYSTEMDIR+\"\\x.dll\"\n"));
    wchar_t system[MAX_PATH];
    ::GetSystemDirectoryW(system, MAX_PATH);
    EXPECT_EQ(m_reader.GetPrivateRegString(L"K", L"S"), std::wstring(system) + L"\\x.dll");
}

TEST(DriverFiles, DerivesDirectoryAndDataFile)
{
    // A bare data file name is joined to the driver's directory, a full path is kept, and an empty
    // name stays empty instead of becoming the directory.
    struct Case {
        const wchar_t* driverPath;
        const wchar_t* dataFile;
        const wchar_t* dir;
        const wchar_t* data;
    } cases[] = {
        {L"C:\\spool\\3\\SIMDRV.DLL", L"SIM.DAT", L"C:\\spool\\3", L"C:\\spool\\3\\SIM.DAT"},
        {L"C:\\spool\\3\\SIMDRV.DLL", L"D:\\other\\SIM.DAT", L"C:\\spool\\3", L"D:\\other\\SIM.DAT"},
        {L"SIMDRV.DLL", L"SIM.DAT", L"", L"SIM.DAT"},
        {L"C:\\spool\\3\\SIMDRV.DLL", L"", L"C:\\spool\\3", L""},
    };
    for (const Case& c : cases) {
        vig::DriverFiles files;
        vig::DeriveDriverFiles(c.driverPath, c.dataFile, files);
        EXPECT_EQ(files.driverDir, c.dir) << c.driverPath;
        EXPECT_EQ(files.dataFile, c.data) << c.dataFile;
    }
}

TEST(DriverFiles, UnknownPrinterOrDriverFindsNothing)
{
    vig::DriverFiles files;
    EXPECT_FALSE(vig::FindDriverFilesByPrinter(L"No Such Printer", files));
    EXPECT_FALSE(vig::FindDriverFilesByDriver(L"No Such Driver", files));
    EXPECT_FALSE(vig::FindDriverFilesByPrinter(L"", files));
    vig::CDatReader reader;
    EXPECT_FALSE(reader.LoadByPrinter(L"No Such Printer"));
}

} // namespace
