// Two processes registering new printer keys at the same moment must never share or lose a key.
//
// The helpers register port names, so their keys go to the network list. That list's clean-up
// deletes only keys without a "Name", so every key a helper registered survives the other helper's
// clean-ups, unless a clean-up catches a key between its creation and its "Name" (the race this
// test is about). Keys of the local list would be removed as soon as no printer of that name
// exists, which would hide lost keys among the expected deletions. The local list holds one key of
// an existing printer, so each clean-up walks it and goes on to the network list. While the helpers
// run, this process keeps cleaning up as well, as any third program of the user may: that makes a
// clean-up inside another process's window between creating a key and naming it far more likely.

#include "registry/PrinterKey.h"
#include "registry/PrinterKeyCleanup.h"
#include "registry/PrinterKeyListLock.h"

#include "PrinterKeyValues.h"
#include "RegTestDriver.h"
#include "RegistryValues.h"
#include "TestFiles.h"
#include "win/Handles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace vigtest;

namespace {

constexpr int kKeysPerProcess = 40;
constexpr DWORD kTimeoutMs = 600000;

struct Line {
    std::wstring name;
    int result = 0;
    std::wstring path;
};

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::vector<Line> ReadLines(const std::wstring& file)
{
    std::vector<Line> lines;
    const std::vector<unsigned char> bytes = ReadBytes(file);
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    for (std::string text; std::getline(in, text);) {
        const std::size_t first = text.find('|');
        const std::size_t second = text.find('|', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        lines.push_back({Wide(text.substr(0, first)), std::atoi(text.substr(first + 1, second - first - 1).c_str()),
                         Wide(text.substr(second + 1))});
    }
    return lines;
}

vig::UniqueHandle StartHelper(const std::wstring& commandLine)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::wstring command = commandLine;
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return {};
    const vig::UniqueHandle thread(process.hThread);
    return vig::UniqueHandle(process.hProcess);
}

TEST(PrinterKeyRace, TwoProcessesNeverShareOrLoseAKey)
{
    const RegTestInstall& install = FindRegTestDriver();
    ASSERT_TRUE(install.ok) << std::string(install.error.begin(), install.error.end());
    DeleteTree(L"Software\\NORVA\\VIG3\\VIGData");
    MakePrinterKey(kLocalList, L"P0000000000000000", kRegTestPrinter2);

    const std::wstring tag = std::to_wstring(::GetCurrentProcessId());
    const std::wstring startName = L"VIGRegKeyRaceStart" + tag;
    const std::wstring readyName = L"VIGRegKeyRaceReady" + tag;
    const vig::UniqueHandle start(::CreateEventW(nullptr, TRUE, FALSE, startName.c_str()));
    const vig::UniqueHandle ready(::CreateSemaphoreW(nullptr, 0, 2, readyName.c_str()));
    ASSERT_TRUE(start && ready);

    const std::wstring dir = FreshTempDir(L"vigregrace");
    const std::wstring helper = ProgramDir() + (sizeof(void*) == 4 ? L"\\regkey_race32.exe" : L"\\regkey_race.exe");
    const std::wstring prefixes[2] = {L"race-a-", L"race-b-"};
    vig::UniqueHandle processes[2];
    for (int i = 0; i < 2; ++i) {
        processes[i] = StartHelper(L"\"" + helper + L"\" " + startName + L" " + readyName + L" " + prefixes[i] +
                                   L" " + std::to_wstring(kKeysPerProcess) + L" \"" + dir + L"\\out" +
                                   std::to_wstring(i) + L".txt\"");
        ASSERT_TRUE(processes[i]) << "cannot start " << std::string(helper.begin(), helper.end());
    }
    for (int i = 0; i < 2; ++i) ASSERT_EQ(::WaitForSingleObject(ready.Get(), kTimeoutMs), WAIT_OBJECT_0);
    std::atomic<bool> helpersDone{false};
    std::thread cleaner([&] {
        while (!helpersDone.load()) vig::CleanUpPrinterKeys();
    });
    ::SetEvent(start.Get());
    for (const vig::UniqueHandle& process : processes) {
        EXPECT_EQ(::WaitForSingleObject(process.Get(), kTimeoutMs), WAIT_OBJECT_0);
        DWORD exitCode = 99;
        ::GetExitCodeProcess(process.Get(), &exitCode);
        EXPECT_EQ(exitCode, 0u);
    }
    helpersDone = true;
    cleaner.join();

    // What the helpers were told.
    std::map<std::wstring, std::wstring> keyOfName;
    std::set<std::wstring> reportedPaths;
    for (int i = 0; i < 2; ++i) {
        const std::vector<Line> lines = ReadLines(dir + L"\\out" + std::to_wstring(i) + L".txt");
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(kKeysPerProcess));
        for (const Line& line : lines) {
            // 4: a port has no driver whose status-monitor library could fill the defaults.
            EXPECT_EQ(line.result, 4) << std::string(line.name.begin(), line.name.end());
            EXPECT_TRUE(reportedPaths.insert(line.path).second)
                << "two names were given " << std::string(line.path.begin(), line.path.end());
            keyOfName[line.name] = line.path;
        }
    }
    // What the registry holds: every name in exactly the one key its registration reported.
    std::map<std::wstring, int> keysWithName;
    for (const std::wstring& subKey : SubKeys(kNetworkList)) {
        const std::wstring path = std::wstring(kNetworkList) + L"\\" + subKey;
        const std::optional<std::wstring> name = ReadString(path, L"Name");
        ASSERT_NE(name, std::nullopt) << "key without a name: " << std::string(path.begin(), path.end());
        ++keysWithName[*name];
        const auto reported = keyOfName.find(*name);
        ASSERT_NE(reported, keyOfName.end()) << "key without a registration: " << std::string(path.begin(), path.end());
        EXPECT_EQ(reported->second, path) << std::string(name->begin(), name->end());
    }
    for (const auto& [name, path] : keyOfName)
        EXPECT_EQ(keysWithName[name], 1) << "lost or doubled: " << std::string(name.begin(), name.end());
    EXPECT_EQ(keysWithName.size(), static_cast<std::size_t>(2 * kKeysPerProcess));

    DeleteTree(L"Software\\NORVA\\VIG3\\VIGData");
}

// The window the lock closes, held open on purpose: another process has created a key and not yet
// written its "Name". A registration meanwhile must wait, or its clean-up would delete that key.
TEST(PrinterKeyRace, ARegistrationWaitsWhileAKeyIsBeingNamed)
{
    DeleteTree(L"Software\\NORVA\\VIG3\\VIGData");
    CreateKey(kLocalList);
    const vig::UniqueHandle lock(::CreateMutexW(nullptr, FALSE, vig::kPrinterKeyListMutexName));
    ASSERT_TRUE(lock);
    ASSERT_EQ(::WaitForSingleObject(lock.Get(), 0), WAIT_OBJECT_0);
    // Created and held open as a registration holds it.
    const std::wstring inProgress = std::wstring(kNetworkList) + L"\\P0000000000000000";
    vig::UniqueRegKey key;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, inProgress.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                key.Put(), nullptr),
              ERROR_SUCCESS);

    std::atomic<bool> finished{false};
    std::wstring path;
    std::thread other([&] {
        bool network = false;
        bool created = false;
        vig::GetPrinterKey(L"", L"10.9.9.9", L"RACE", network, path, created);
        finished = true;
    });
    ::Sleep(1000);
    EXPECT_FALSE(finished.load()) << "the registration did not wait for the lock";
    const std::wstring name = L"10.0.0.1";
    EXPECT_EQ(::RegSetValueExW(key.Get(), L"Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                               static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    ::ReleaseMutex(lock.Get());
    other.join();

    EXPECT_EQ(ReadString(inProgress, L"Name"), L"10.0.0.1");
    EXPECT_EQ(path, std::wstring(kNetworkList) + L"\\P0000000000000001");
    DeleteTree(L"Software\\NORVA\\VIG3\\VIGData");
}

} // namespace
