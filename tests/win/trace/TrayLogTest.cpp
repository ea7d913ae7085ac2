/*
 * Checks the tray log's line format, its switch, its path limit, and what happens with many
 * writers or a locked file. SetUp gives each test an empty folder and a fixed tick, so that whole
 * lines can be compared exactly. TearDown resets the tick source and the log, because both
 * settings outlive the fixture object.
 */
#include "trace/TrayLog.h"

#include "RegistryValues.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// In milliseconds this is 62 minutes (3720000) and 3.456 seconds, which the log shows as
// 62:03.456: the minutes run on past 59.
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
        // The process id is padded to at least four hex digits, so 0x2C appears as 002C.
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
    // Switching the log on creates no file by itself, so a missing file proves that none of the
    // four calls wrote.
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

    // The missing folder does not make the set-up fail; it shows only when a line is written.
    ASSERT_TRUE(vig::TrayLogInitWith(m_dir + L"\\missing\\VGICON.LOG", 1));
    EXPECT_EQ(vig::TrayLog(L"lost"), 0);
}

TEST_F(TrayLogTest, PathOf259CharactersIsUsedAnd260LeavesTheLogOff)
{
    const std::wstring stem = m_dir + L"\\";
    // The 4 is the length of ".log": a stem of 40 characters takes 215 letters, and 40 + 215 + 4 =
    // 259. With its closing NUL such a path just fills MAX_PATH.
    const std::wstring fits = stem + std::wstring(259 - stem.size() - 4, L'a') + L".log";
    ASSERT_EQ(fits.size(), 259u);
    ASSERT_TRUE(vig::TrayLogInitWith(fits, 1));
    EXPECT_EQ(vig::TrayLog(L"long"), 1);
    EXPECT_TRUE(vigtest::Exists(fits));

    const std::wstring tooLong = stem + std::wstring(260 - stem.size() - 4, L'b') + L".log";
    ASSERT_EQ(tooLong.size(), 260u);
    EXPECT_FALSE(vig::TrayLogInitWith(tooLong, 1));
    EXPECT_EQ(vig::TrayLog(L"long"), 0);
}

TEST_F(TrayLogTest, SwitchComesFromTheUserKey)
{
    // The three states are value 1, value 0 and no value, with TrayLogInit called after each
    // change to read it. Deleting the value last also leaves no switch behind for later tests.
    vigtest::WriteDword(L"SOFTWARE\\NORVA\\VIG3", L"N_SIC", 1);
    vig::TrayLogInit();
    EXPECT_TRUE(vig::TrayLogIsOn());
    vigtest::WriteDword(L"SOFTWARE\\NORVA\\VIG3", L"N_SIC", 0);
    vig::TrayLogInit();
    EXPECT_FALSE(vig::TrayLogIsOn());
    vigtest::DeleteValue(L"SOFTWARE\\NORVA\\VIG3", L"N_SIC");
    vig::TrayLogInit();
    EXPECT_FALSE(vig::TrayLogIsOn());
}

TEST_F(TrayLogTest, EightThreadsWritingAtOnceLoseNoLine)
{
    constexpr int kThreads = 8;
    constexpr int kLines = 150;
    ASSERT_TRUE(vig::TrayLogInitWith(m_path, 1));
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is captured by copy, since the loop changes it while the threads are already
        // running.
        writers.emplace_back([t] {
            const std::wstring name = L"writer " + std::to_wstring(t);
            for (int line = 0; line < kLines; ++line) vig::TrayLogValue(name.c_str(), line);
        });
    }
    for (std::thread& writer : writers) writer.join();

    const std::string text = Text();
    const std::string p = Prefix();
    std::set<std::string> seen;
    int broken = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        // The assertion also keeps the loop sound: with npos, `end + 2` would wrap round to 1.
        ASSERT_NE(end, std::string::npos) << "the log ends inside a line";
        const std::string line = text.substr(at, end - at);
        at = end + 2;
        // A line is broken when its prefix is absent, or when insert finds the rest, such as
        // "writer 3 : 17", in the set already.
        if (line.compare(0, p.size(), p) != 0 || !seen.insert(line.substr(p.size())).second) ++broken;
    }
    EXPECT_EQ(broken, 0) << "lines without their prefix or written twice";
    int missing = 0;
    // Lost lines leave no trace in `broken`, so each of the 8 * 150 = 1200 expected texts is
    // looked up; every absent one adds 1.
    for (int t = 0; t < kThreads; ++t)
        for (int line = 0; line < kLines; ++line)
            missing += seen.count("writer " + std::to_string(t) + " : " + std::to_string(line)) == 0;
    EXPECT_EQ(missing, 0) << "of " << kThreads * kLines << " lines";
}

TEST_F(TrayLogTest, LineIsDroppedWhileAnotherProgramHoldsTheFileUnshared)
{
    ASSERT_TRUE(vig::TrayLogInitWith(m_path, 1));
    // Share mode 0 keeps other opens out while the handle lives, and CREATE_ALWAYS leaves an empty
    // file.
    HANDLE holder =
        ::CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(vig::TrayLog(L"held"), 0);
    ::CloseHandle(holder);
    // This is read only after the holder is closed; before that the read could not open the file
    // and would give empty text whatever it held.
    EXPECT_TRUE(Text().empty());
}

} // namespace
