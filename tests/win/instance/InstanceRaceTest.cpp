// Two processes claiming the same printers of one instance map at the same moment: each printer ends
// with one record, and of two windows asking for one printer's slot exactly one gets it.

#include "instance/CInstanceMap.h"

#include "InstanceMapTestSupport.h"
#include "RegTestDriver.h"
#include "TestFiles.h"
#include "win/Handles.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using vigtest::FreshMapName;
using vigtest::Narrow;

// Ten minutes, as long as the helper itself waits for its events.
constexpr DWORD kTimeoutMs = 600000;
constexpr int kRounds = 5;
// Must stay within the 499 keys that the helper accepts.
constexpr int kKeysPerRound = 60;

// Splits a helper's output into lines and each line at its bars. An empty field at the end of a
// line is dropped, so the tests check the number of fields before they use them.
std::vector<std::vector<std::string>> ReadFields(const std::wstring& file)
{
    std::vector<std::vector<std::string>> rows;
    const std::vector<unsigned char> bytes = vigtest::ReadBytes(file);
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '|');) fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

// Two helpers, started together on the same map; each gets its own output file.
class HelperPair {
public:
    // The process id and the round make the tag, so neither another test run nor an earlier round
    // can share the events or the output folder.
    HelperPair() : m_tag(std::to_wstring(::GetCurrentProcessId()) + L"_" + std::to_wstring(++s_round))
    {
        // Manual reset: one SetEvent lets both helpers go, where an auto-reset event would release
        // only one of them.
        m_start.Reset(::CreateEventW(nullptr, TRUE, FALSE, StartName().c_str()));
        // Starts at 0 with room for 2, one release from each helper.
        m_ready.Reset(::CreateSemaphoreW(nullptr, 0, 2, ReadyName().c_str()));
        m_done.Reset(::CreateEventW(nullptr, TRUE, FALSE, DoneName().c_str()));
        m_dir = vigtest::FreshTempDir(L"viginstancerace" + m_tag);
    }

    std::wstring StartName() const { return L"VIGInstanceRaceStart" + m_tag; }
    std::wstring ReadyName() const { return L"VIGInstanceRaceReady" + m_tag; }
    std::wstring DoneName() const { return L"VIGInstanceRaceDone" + m_tag; }
    std::wstring Output(int i) const { return m_dir + L"\\out" + std::to_wstring(i) + L".txt"; }

    // `arguments(i)`: the helper's arguments after its mode and the map, before its output file.
    template <typename Arguments>
    ::testing::AssertionResult Run(const wchar_t* mode, const std::wstring& mapName, Arguments arguments)
    {
        if (!m_start || !m_ready || !m_done) return ::testing::AssertionFailure() << "no events";
        // A 32-bit build of the tests starts the 32-bit helper.
        const std::wstring helper =
            vigtest::ProgramDir() + (sizeof(void*) == 4 ? L"\\instance_race32.exe" : L"\\instance_race.exe");
        vig::UniqueHandle processes[2];
        for (int i = 0; i < 2; ++i) {
            // The map and event names stand without quotes and so must not contain spaces;
            // `arguments` has to give exactly two arguments, or the helper ends with 2 for a wrong
            // count.
            std::wstring command = L"\"" + helper + L"\" " + mode + L" " + mapName + L" " + StartName() + L" " +
                                   ReadyName() + L" " + arguments(i) + L" \"" + Output(i) + L"\"";
            STARTUPINFOW startup = {};
            startup.cb = sizeof startup;
            PROCESS_INFORMATION process = {};
            // CreateProcessW may write to the command line, so it gets the string's own buffer and
            // not a constant.
            if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                  &process))
                return ::testing::AssertionFailure() << "cannot start " << Narrow(helper);
            ::CloseHandle(process.hThread);
            processes[i].Reset(process.hProcess);
        }
        // Each pass takes one release from the semaphore, so after two passes both helpers stand
        // before the start event. The process is waited for as well: a helper that ends early
        // fails the test at once and does not use up the timeout.
        for (int i = 0; i < 2; ++i) {
            const HANDLE wait[2] = {m_ready.Get(), processes[i].Get()};
            if (::WaitForMultipleObjects(2, wait, FALSE, kTimeoutMs) != WAIT_OBJECT_0)
                return ::testing::AssertionFailure() << "a helper did not get ready";
        }
        ::SetEvent(m_start.Get());
        // Needed for the execute mode, whose helpers do not end before the done event. If the
        // winner ended sooner, its window would be gone and the other helper could claim the slot
        // too.
        if (m_waitForOutputs) {
            // The helpers keep their windows until both have answered.
            for (int i = 0; i < 2; ++i)
                while (!vigtest::Exists(Output(i)) && ::WaitForSingleObject(processes[i].Get(), 10) == WAIT_TIMEOUT) {}
            ::Sleep(50);
            ::SetEvent(m_done.Get());
        }
        // Both output files are complete only when the helpers have ended, so the callers read
        // them after Run.
        for (const vig::UniqueHandle& process : processes) {
            if (::WaitForSingleObject(process.Get(), kTimeoutMs) != WAIT_OBJECT_0)
                return ::testing::AssertionFailure() << "a helper did not end";
            // Not a success value, so a failed query of the exit code counts as a failure.
            DWORD exitCode = 99;
            ::GetExitCodeProcess(process.Get(), &exitCode);
            if (exitCode != 0) return ::testing::AssertionFailure() << "a helper ended with " << exitCode;
        }
        return ::testing::AssertionSuccess();
    }

    // Call it before Run in execute mode; without it the done event is never set and the helpers
    // wait until they time out.
    void KeepWindowsUntilBothAnswered() { m_waitForOutputs = true; }

private:
    static inline int s_round = 0;
    std::wstring m_tag;
    std::wstring m_dir;
    vig::UniqueHandle m_start, m_ready, m_done;
    bool m_waitForOutputs = false;
};

TEST(InstanceRace, TwoProcessesClaimingTheSamePrintersMakeOneRecordEach)
{
    // How closely the two processes meet is up to the scheduler, so the race is run several times,
    // each on a new map.
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::wstring name = FreshMapName(L"race");
        // The helpers close their handles when they end; without this one the map would vanish
        // before its records are counted.
        vig::CInstanceMap keeper; // keeps the map for the look afterwards
        ASSERT_TRUE(keeper.Open(name));
        HelperPair pair;
        // The text holds two arguments, the prefix "race-" and the count 60, so the keys are
        // race-0 to race-59.
        ASSERT_TRUE(pair.Run(L"claim", name, [](int) { return L"race- " + std::to_wstring(kKeysPerRound); }));

        // Every printer has one record, and of the two claims exactly one made it.
        const std::map<std::wstring, int> records = vigtest::RecordsByKey(name);
        EXPECT_EQ(records.size(), static_cast<std::size_t>(kKeysPerRound));
        // A count of 2 would mean that both processes missed each other's record and each made its
        // own.
        for (const auto& [key, count] : records) EXPECT_EQ(count, 1) << Narrow(key);
        std::map<std::string, int> made;
        for (int i = 0; i < 2; ++i) {
            const auto rows = ReadFields(pair.Output(i));
            EXPECT_EQ(rows.size(), static_cast<std::size_t>(kKeysPerRound));
            for (const auto& row : rows) {
                ASSERT_EQ(row.size(), 3u);
                // Both claims give 0, because a slot without a window is still granted; only the
                // trace line tells which process made the record.
                EXPECT_EQ(row[1], "0") << row[0];
                // The first claim takes a record; the second finds it claimed and not yet a window.
                const bool took = row[2] == "exit : CheckMapPrinter(0)[3]";
                EXPECT_TRUE(took || row[2] == "exit : CheckMapPrinter(0)[2]") << row[0] << ": " << row[2];
                // Adds up over both files: 1 is right, 2 means both made a record, 0 that neither
                // did.
                made[row[0]] += took ? 1 : 0;
            }
        }
        for (const auto& [key, count] : made) EXPECT_EQ(count, 1) << key;
    }
}

TEST(InstanceRace, OfTwoWindowsAskingAtOnceExactlyOneGetsTheSlot)
{
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::wstring name = FreshMapName(L"execute");
        vig::CInstanceMap keeper;
        ASSERT_TRUE(keeper.Open(name));
        HelperPair pair;
        // Has to come before Run, which reads the setting after the start.
        pair.KeepWindowsUntilBothAnswered();
        // The printer name contains a space and needs its quotes to arrive as one argument; the
        // done event follows as the second.
        ASSERT_TRUE(pair.Run(L"execute", name, [&pair](int) { return L"\"NORVA PX-S100\" " + pair.DoneName(); }));

        const auto first = ReadFields(pair.Output(0));
        const auto second = ReadFields(pair.Output(1));
        ASSERT_EQ(first.size(), 1u);
        ASSERT_EQ(second.size(), 1u);
        ASSERT_EQ(first[0].size(), 3u);
        ASSERT_EQ(second[0].size(), 3u);
        // Whichever helper reports 0 is the winner. If both did, the loser's check for 1 fails; if
        // neither did, the winner's check for 0 fails.
        const auto& winner = first[0][0] == "0" ? first[0] : second[0];
        const auto& loser = first[0][0] == "0" ? second[0] : first[0];
        EXPECT_EQ(winner[0], "0");
        EXPECT_EQ(loser[0], "1");
        // The fields are result, own window and other window, the handles as decimal text, so they
        // compare as strings.
        EXPECT_EQ(loser[2], winner[1]) << "the loser is shown the winner's window";
        // Two windows asked, but both used one key, so a second record would mean that the claims
        // had not seen each other.
        EXPECT_EQ(vigtest::RecordsByKey(name).size(), 1u);
    }
}

} // namespace
