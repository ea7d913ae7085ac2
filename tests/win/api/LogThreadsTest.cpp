// The library's trace log written from eight threads at once through an export that traces its
// caller's argument: every call's lines reach the file, each whole. Writers hold the file without
// sharing it for writing, so most lines meet a writer busy with the file at that moment.
#include "TestFiles.h"
#include "TraceCapture.h"

#include "trace/TraceScope.h"
#include "win/ProcAddress.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;
constexpr int kCallsPerThread = 60;

using InkNameFn = int(WINAPI*)(LPCWSTR, DWORD, LPWSTR, LPDWORD);

std::wstring CallName(int thread, int call)
{
    return L"Writer " + std::to_wstring(thread) + L" call " + std::to_wstring(call);
}

// "%04X;%04X;%5u:%02u.%03u; ": two ids of at least four digits, then the time stamp.
bool HasPrefix(const std::wstring& line)
{
    const std::size_t process = line.find(L';');
    if (process == std::wstring::npos || process < 4) return false;
    const std::size_t thread = line.find(L';', process + 1);
    if (thread == std::wstring::npos || thread < process + 5) return false;
    const std::size_t time = thread + 1;
    return line.size() >= time + 14 && line[time + 5] == L':' && line[time + 8] == L'.' &&
           line.compare(time + 12, 2, L"; ") == 0;
}

class LogThreads : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        vigtest::LibraryLogOnAtLoad();
        s_module = ::LoadLibraryW(VIGCORE_NAME);
        vig::BindProc(s_module, "PrGetInkName", s_inkName);
    }
    static void TearDownTestSuite()
    {
        if (s_module) ::FreeLibrary(s_module);
        vigtest::LibraryLogOff();
    }
    static inline HMODULE s_module = nullptr;
    static inline InkNameFn s_inkName = nullptr;
};

TEST_F(LogThreads, EightWritersAtOnceLoseNoLine)
{
    ASSERT_NE(s_inkName, nullptr) << "vigcore with PrGetInkName";
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t] {
            for (int call = 0; call < kCallsPerThread; ++call) {
                DWORD size = 0;
                // No such printer: the call traces its argument and its way out, and fails.
                s_inkName(CallName(t, call).c_str(), 0x1, nullptr, &size);
            }
        });
    }
    for (std::thread& writer : writers) writer.join();

    const auto bytes = vigtest::ReadBytes(vig::TraceScope::LogPath());
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    const std::wstring text = vigtest::U16LE(bytes, 2);

    // Every line whole: the prefix "PPPP;TTTT;MMMMM:SS.mmm; " in front, no line run into another.
    std::map<std::wstring, int> seen;
    int exits = 0;
    int lines = 0;
    std::string firstBroken;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find(L'\n', at);
        ASSERT_NE(end, std::wstring::npos) << "the log ends inside a line";
        const std::wstring line = text.substr(at, end - at);
        at = end + 1;
        ++lines;
        const bool prefixed = HasPrefix(line);
        if (!prefixed && firstBroken.empty()) firstBroken = std::string(line.begin(), line.end());
        if (const std::size_t name = line.find(L"FriendlyName = "); name != std::wstring::npos)
            ++seen[line.substr(name + 15)];
        if (line.find(L"Exit PrGetInkName") != std::wstring::npos) ++exits;
    }
    EXPECT_EQ(firstBroken, "") << "a line without its prefix, of " << lines;

    int missing = 0;
    int twice = 0;
    for (int t = 0; t < kThreads; ++t) {
        for (int call = 0; call < kCallsPerThread; ++call) {
            const auto found = seen.find(CallName(t, call));
            if (found == seen.end())
                ++missing;
            else if (found->second != 1)
                ++twice;
        }
    }
    EXPECT_EQ(missing, 0) << "calls whose argument line is not in the log, of " << kThreads * kCallsPerThread;
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(exits, kThreads * kCallsPerThread);
}

} // namespace
