/*
 * Drives the tray log through its init, write and query calls and compares return values with the
 * raw bytes on disk. The log is configured for the whole process, so the fixture gives each test a
 * fresh folder and a fixed tick, then undoes both settings afterwards. Most tests pass the path
 * and switch directly, while the last one lets the log read its switch from the registry.
 */
#include "trace/TrayLog.h"

#include "RegistryValues.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 3723456 ms is 62 * 60000 + 3 * 1000 + 456, which Prefix() expects as "62:03.456": minutes run
// past 59 instead of carrying into hours.
DWORD FixedTick() { return 3723456; }

class TrayLogTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_dir = vigtest::FreshTempDir(L"vigtraylog");
        m_path = m_dir + L"\\VGICON.LOG";
        vig::TrayLogSetTickSourceForTest(FixedTick);
    }
    void TearDown() override
    {
        vig::TrayLogSetTickSourceForTest(nullptr);
        vig::TrayLogInitWith(L"", 0);
    }
    std::string Text() const
    {
        const auto bytes = vigtest::ReadBytes(m_path);
        return std::string(bytes.begin(), bytes.end());
    }
    std::string Prefix() const
    {
        char buf[32];
        // The process id has at least four hex digits and at most eight, so the longest prefix is
        // 23 characters and fits the buffer.
        snprintf(buf, sizeof buf, "%04X;   62:03.456; ", static_cast<unsigned>(::GetCurrentProcessId()));
        return buf;
    }
    std::wstring m_dir;
    std::wstring m_path;
};

TEST_F(TrayLogTest, DefaultPathIsInCommonApplicationData)
{
    EXPECT_EQ(vig::TrayLogDefaultPath(), L"C:\\ProgramData\\NORVA\\VIG3\\VGICON.LOG");
}

TEST_F(TrayLogTest, WritesTheThreeLineFormsWithCrLf)
{
    ASSERT_TRUE(vig::TrayLogInitWith(m_path, 1));
    EXPECT_EQ(vig::TrayLog(L"***** LOG START ******"), 1);
    EXPECT_EQ(vig::TrayLogPair(L"cmdInfo.m_szPrinterName", L"Sim Printer"), 1);
    EXPECT_EQ(vig::TrayLogValue(L"MainFrame.StartUp() : Result", -12), 1);
    const std::string p = Prefix();
    EXPECT_EQ(Text(), p + "***** LOG START ******\r\n" + p + "cmdInfo.m_szPrinterName : Sim Printer\r\n" + p +
                          "MainFrame.StartUp() : Result : -12\r\n");
}

TEST_F(TrayLogTest, NullArgumentsAndSwitchOffWriteNothing)
{
    ASSERT_TRUE(vig::TrayLogInitWith(m_path, 1));
    EXPECT_EQ(vig::TrayLog(nullptr), 0);
    EXPECT_EQ(vig::TrayLogPair(L"name", nullptr), 0);
    EXPECT_EQ(vig::TrayLogPair(nullptr, L"text"), 0);
    EXPECT_EQ(vig::TrayLogValue(nullptr, 1), 0);
    // Also shows that a successful init does not create the file by itself.
    EXPECT_FALSE(vigtest::Exists(m_path));

    EXPECT_FALSE(vig::TrayLogInitWith(m_path, 0));
    EXPECT_EQ(vig::TrayLog(L"text"), 0);
    EXPECT_FALSE(vigtest::Exists(m_path));
}

TEST_F(TrayLogTest, AppendsToAnExistingFileAndFailsWithoutFolder)
{
    vigtest::WriteBytes(m_path, "earlier\r\n");
    ASSERT_TRUE(vig::TrayLogInitWith(m_path, 1));
    EXPECT_EQ(vig::TrayLog(L"later"), 1);
    EXPECT_EQ(Text(), "earlier\r\n" + Prefix() + "later\r\n");

    // A missing folder does not fail the init; it shows only when a line is written, which then
    // returns 0.
    ASSERT_TRUE(vig::TrayLogInitWith(m_dir + L"\\missing\\VGICON.LOG", 1));
    EXPECT_EQ(vig::TrayLog(L"lost"), 0);
}

TEST_F(TrayLogTest, PathOf259CharactersIsUsedAnd260LeavesTheLogOff)
{
    const std::wstring stem = m_dir + L"\\";
    // The 4 is the length of ".log". The subtraction is unsigned, so the temporary folder's path
    // must stay short enough not to wrap it.
    const std::wstring fits = stem + std::wstring(259 - stem.size() - 4, L'a') + L".log";
    ASSERT_EQ(fits.size(), 259u);
    ASSERT_TRUE(vig::TrayLogInitWith(fits, 1));
    EXPECT_EQ(vig::TrayLog(L"long"), 1);
    EXPECT_TRUE(vigtest::Exists(fits));

    const std::wstring tooLong = stem + std::wstring(260 - stem.size() - 4, L'b') + L".log";
    ASSERT_EQ(tooLong.size(), 260u);
    // The log was on with the shorter path until here, so a refused path switches it off rather
    // than keeping the previous file.
    EXPECT_FALSE(vig::TrayLogInitWith(tooLong, 1));
    EXPECT_EQ(vig::TrayLog(L"long"), 0);
}

TEST_F(TrayLogTest, SwitchComesFromTheUserKey)
{
    vigtest::WriteDword(L"SOFTWARE\\NORVA\\VIG3", L"N_SIC", 1);
    vig::TrayLogInit();
    EXPECT_TRUE(vig::TrayLogIsOn());
    vigtest::WriteDword(L"SOFTWARE\\NORVA\\VIG3", L"N_SIC", 0);
    // Init is repeated after each registry change to take up the new value; an absent value counts
    // as off, like 0.
    vig::TrayLogInit();
    EXPECT_FALSE(vig::TrayLogIsOn());
    vigtest::DeleteValue(L"SOFTWARE\\NORVA\\VIG3", L"N_SIC");
    vig::TrayLogInit();
    EXPECT_FALSE(vig::TrayLogIsOn());
}

} // namespace
