// The one-shot status query, called the way another program calls it: through the library's
// exports, against the simulated printers and against a scripted communication library
// (QueryFakeBdapi.cpp) that the test packages under packages/ install as their drivers' library.
#include "ExportsTest.h"
#include "ReferencePrinter.h"
#include "TestFiles.h"

#include "api/OsVersionCheck.h"
#include "win/ProcAddress.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using vigtest::kNetPrinter;
using vigtest::kPrinter;
constexpr wchar_t kFakePrinter[] = L"VIG Query Fake Printer";
constexpr wchar_t kPartPrinter[] = L"VIG Query Part Printer";
constexpr wchar_t kNoLibraryPrinter[] = L"VIG Query NoLib Printer";
// This must stay equal to kReply in QueryFakeBdapi.cpp. ScriptedLibraryAnswers compares it with
// its terminating zero included.
constexpr char kFakeReply[] = "FAKE STATUS";

// The exports under test, called through plain function pointers so that the tests meet the same
// calling convention and signatures as another program. The fixture reaches them as s_library.
struct Exports {
    using AnsiFn = int(WINAPI*)(LPCSTR, LPBYTE*);
    using WideFn = int(WINAPI*)(LPCWSTR, LPBYTE*, LPBYTE);
    using ReleaseFn = void(WINAPI*)(LPBYTE);

    HMODULE module = nullptr;
    AnsiFn query = nullptr;
    WideFn query2 = nullptr;
    ReleaseFn release = nullptr;

    bool Load()
    {
        module = ::LoadLibraryW(VIGCORE_NAME);
        if (!module) return false;
        // The single & evaluates all three lookups even after one has failed; && would stop at the
        // first miss and leave the later pointers null.
        return vig::BindProc(module, "PrGetPrinterStatus", query) & vig::BindProc(module, "PrGetPrinterStatus2", query2) &
               vig::BindProc(module, "PrReleasePrinterStatus", release);
    }
};

// One query's result and a copy of what its buffer held (the reply and the zero after it).
struct Answer {
    // Positive is the length of the reply without its closing zero. Zero and the negative codes
    // mean there is no reply to compare.
    int result = 0;
    // Kept apart from the result because a failing query can still hand over a buffer, as the
    // "status-fail" script shows.
    bool hadBuffer = false;
    std::vector<unsigned char> bytes;
};

// Cuts each wide character down to one char, so it is right for ASCII text only, which is what the
// printer, function and script names here consist of.
std::string Narrow(const wchar_t* text)
{
    std::string out;
    for (; *text; ++text) out += static_cast<char>(*text);
    return out;
}

// The bytes of the simulator's "dump": "  binary reply, 30 bytes:" and lines "    0000  40 42 ...  @BDC".
std::vector<unsigned char> ParseDump(const std::string& dump)
{
    std::vector<unsigned char> bytes;
    std::size_t expected = 0;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        if (const std::size_t at = line.find("reply, "); at != std::string::npos) {
            // Skips the seven characters of "reply, "; stoul then stops at the first non-digit, so
            // "reply, 30 bytes:" gives 30.
            expected = std::stoul(line.substr(at + 7));
            continue;
        }
        const std::size_t start = line.find_first_not_of(' ');
        // Accepts a line only if two spaces follow four characters of offset. In "    0000  40 42"
        // start is 4, the gap is at 8 and the hex begins at 10. The size test comes first because
        // compare throws when its position lies past the end of the line.
        if (start == std::string::npos || line.size() < start + 6 || line.compare(start + 4, 2, "  ") != 0) continue;
        const std::size_t hexStart = start + 6;
        // The next double space ends the hex column and keeps the text column out. If there is
        // none, the count passed to substr is still larger than the rest of the line, and substr
        // stops at its end.
        const std::size_t hexEnd = line.find("  ", hexStart);
        std::istringstream hex(line.substr(hexStart, hexEnd - hexStart));
        for (std::string pair; hex >> pair;) bytes.push_back(static_cast<unsigned char>(std::stoul(pair, nullptr, 16)));
    }
    // The announced length is an upper limit: surplus bytes are dropped, while a short dump stays
    // short. Without a "reply, " line the limit is 0 and the result is empty, which Dump reports
    // as a failure.
    if (bytes.size() > expected) bytes.resize(expected);
    return bytes;
}

// Fixture for the queries. A test sets up a simulated printer through s_printers or the fake
// library through Script, runs Ask, and compares the answer with Dump or FakeCalls. The helpers
// are static and keep no state of their own; what they share is the simulator, the loaded exports
// and two environment variables of the process.
class PrinterStatusQuery : public vigtest::ExportsTest<Exports> {
protected:
    void SetUp() override
    {
        ExportsTest::SetUp();
        Script(L"");
    }

    // The variables belong to the whole process, so a script or call log left behind would reach
    // whichever test runs next.
    void TearDown() override
    {
        ::SetEnvironmentVariableW(L"VIG_QUERY_FAKE", nullptr);
        ::SetEnvironmentVariableW(L"VIG_QUERY_FAKE_CALLS", nullptr);
        ExportsTest::TearDown();
    }

    // Through PrGetPrinterStatus2 (or the ANSI export); the buffer is copied and released.
    static Answer Ask(const wchar_t* printer, bool ansi = false)
    {
        Answer a;
        LPBYTE buffer = nullptr;
        a.result =
            ansi ? s_library.query(Narrow(printer).c_str(), &buffer) : s_library.query2(printer, &buffer, nullptr);
        a.hadBuffer = buffer != nullptr;
        // Copies one byte more than the result, so that the comparison with Dump also covers the
        // closing zero. An 11-byte reply gives 12 bytes here. On zero or a negative result the
        // contents are not read.
        if (buffer && a.result > 0) a.bytes.assign(buffer, buffer + a.result + 1);
        // Released whatever the result was, since a failed query may leave a buffer with the
        // caller. A null pointer is accepted too, as ReleasingNothingIsHarmless checks.
        s_library.release(buffer);
        return a;
    }

    // The status reply the printer would send now, with the zero the query puts after it.
    static std::vector<unsigned char> Dump(const char* printer)
    {
        std::string output;
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns one. After a failure the caller gets just the closing zero or a partial
        // reply.
        EXPECT_TRUE(s_printers.Control({std::string("printer ") + printer, "dump"}, &output));
        std::vector<unsigned char> bytes = ParseDump(output);
        EXPECT_FALSE(bytes.empty()) << output;
        bytes.push_back(0);
        return bytes;
    }

    // Call this before the query: the fake library reads the script at each of its calls. The call
    // log is removed as well, so FakeCalls afterwards covers just the calls made since.
    static void Script(const wchar_t* words)
    {
        ::SetEnvironmentVariableW(L"VIG_QUERY_FAKE", words);
        ::SetEnvironmentVariableW(L"VIG_QUERY_FAKE_CALLS", nullptr);
    }

    static std::string FakeCalls()
    {
        char calls[1024] = {};
        const DWORD length = ::GetEnvironmentVariableA("VIG_QUERY_FAKE_CALLS", calls, sizeof calls);
        // On success the length excludes the terminator; if the array is too small it is the size
        // needed, which is not below sizeof calls. A log that does not fit therefore reads as
        // empty, the same as a missing one.
        return length < sizeof calls ? std::string(calls, length) : std::string();
    }

    // GetModuleHandleW adds no reference, so asking does not itself keep the library loaded.
    static bool Loaded(const wchar_t* library) { return ::GetModuleHandleW(library) != nullptr; }
};

TEST_F(PrinterStatusQuery, WholeQueryOfTheLocalAndTheNetworkPrinter)
{
    struct Case {
        const wchar_t* printer;
        const char* simulated;
        const char* preset;
        bool ansi;
    } cases[] = {
        {kPrinter, "local", "idle", false},    {kPrinter, "local", "paperjam", true},
        {kNetPrinter, "net", "idle", true},    {kNetPrinter, "net", "inklow", false},
    };
    for (const Case& c : cases) {
        // The preset has to be in place before Dump, because the expected bytes are taken from the
        // simulator's current state.
        ASSERT_TRUE(s_printers.Control({std::string("printer ") + c.simulated, std::string("preset ") + c.preset}));
        const std::vector<unsigned char> expected = Dump(c.simulated);
        const Answer a = Ask(c.printer, c.ansi);
        // The expected bytes include the closing zero, which the result does not count: a 30-byte
        // reply makes 31 bytes and a result of 30.
        EXPECT_EQ(a.result, static_cast<int>(expected.size()) - 1) << c.simulated << " " << c.preset;
        EXPECT_EQ(a.bytes, expected) << c.simulated << " " << c.preset;
        // Nothing of the query stays loaded.
        EXPECT_FALSE(Loaded(L"BDAPI.DLL"));
    }
}

TEST_F(PrinterStatusQuery, RefusedWithoutANameOrAPlaceForTheBuffer)
{
    LPBYTE buffer = nullptr;
    EXPECT_EQ(s_library.query2(L"", &buffer, nullptr), -50);
    EXPECT_EQ(s_library.query2(nullptr, &buffer, nullptr), -50);
    EXPECT_EQ(s_library.query("", &buffer), -50);
    EXPECT_EQ(s_library.query(nullptr, &buffer), -50);
    // A refused call must leave the caller's pointer as it was, so one variable can serve all four
    // calls above.
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(s_library.query2(kPrinter, nullptr, nullptr), -51);
    EXPECT_EQ(s_library.query("NORVA PX-S100", nullptr), -51);
    EXPECT_FALSE(Loaded(L"BDAPI.DLL"));
}

TEST_F(PrinterStatusQuery, ReleasingNothingIsHarmless)
{
    s_library.release(nullptr);
    // GMEM_FIXED makes the returned handle the memory's own address, so it can be passed as a
    // buffer. The release call takes it over, and the test must not free it again.
    LPBYTE buffer = static_cast<LPBYTE>(::GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, 4));
    ASSERT_NE(buffer, nullptr);
    s_library.release(buffer);
}

TEST_F(PrinterStatusQuery, PrintersWhoseLibraryCannotBeUsed)
{
    struct Case {
        const wchar_t* printer;
        int result;
    } cases[] = {
        // An unknown printer has no driver whose library could be named, so no library is loaded.
        {L"No Such Printer", -53},
        // The library the driver names (in the driver's folder, generation 4) does not exist.
        {kNoLibraryPrinter, -53},
        // The library lacks BDGetDeviceID.
        {kPartPrinter, -54},
    };
    for (const Case& c : cases) {
        const Answer a = Ask(c.printer);
        EXPECT_EQ(a.result, c.result) << Narrow(c.printer);
        EXPECT_FALSE(a.hadBuffer);
        EXPECT_FALSE(Loaded(L"QUERYPART.DLL"));
    }
}

// The model is compared as a whole and with its case: lower case, a longer name, a missing MDL
// field and an MDL field without its closing semicolon all give -57. The last query shows that MDL
// alone is enough, with no other field present.
TEST_F(PrinterStatusQuery, ModelMustMatchExactly)
{
    const char* deviceIds[] = {
        "MFG:NORVA;CMD:ESCPL2,BDC,D4;MDL:px-s100;CLS:PRINTER;",
        "MFG:NORVA;MDL:PX-S100X;CLS:PRINTER;",
        "MFG:NORVA;CLS:PRINTER;",
        "MFG:NORVA;MDL:PX-S100",
    };
    for (const char* deviceId : deviceIds) {
        ASSERT_TRUE(s_printers.Control({"printer local", std::string("set deviceid \"") + deviceId + "\""}));
        const Answer a = Ask(kPrinter);
        EXPECT_EQ(a.result, -57) << deviceId;
        EXPECT_FALSE(a.hadBuffer);
    }
    ASSERT_TRUE(s_printers.Control({"printer local", "set deviceid \"MDL:PX-S100;\""}));
    EXPECT_GT(Ask(kPrinter).result, 0);
}

TEST_F(PrinterStatusQuery, ChannelChoice)
{
    // A mode containing 0x4 is not sufficient by itself: channel 0x30 is added with mode 0x4 and
    // still gives -55, while 0x2000001 with the same mode is used. Modes 0x3 and 0x1 lack that
    // bit, so they take a channel out of the choice.
    struct Case {
        std::vector<std::string> commands;
        int result; // 1: the reply of the printer's `dump`
    } cases[] = {
        // No channel with the status bit.
        {{"channel mode 0x4 0x3", "channel mode 0x10000005 0x3"}, -55},
        {{"channel remove 0x4", "channel remove 0x10000005", "channel add 0x30 0x4"}, -55},
        // No channel at all: the library's count of 0.
        {{"channel remove 0x4", "channel remove 0x10000005"}, 0},
        // The only status channel is the record channel.
        {{"channel remove 0x4", "channel remove 0x10000005", "channel add 0x2000001 0x4 record"}, 1},
        // The second in the order of preference, when the first lacks the status bit.
        {{"channel mode 0x4 0x1", "format text 0x10000005"}, 1},
    };
    for (const Case& c : cases) {
        // The commands edit the simulator's channel list, so without a reset a channel removed by
        // one case would be missing in the next.
        ASSERT_TRUE(s_printers.Reset());
        std::vector<std::string> commands{"printer local"};
        commands.insert(commands.end(), c.commands.begin(), c.commands.end());
        ASSERT_TRUE(s_printers.Control(commands)) << c.commands.back();
        std::vector<unsigned char> expected;
        if (c.result == 1) {
            std::string output;
            // The last command of a case decides which dump is expected: "text" in it selects the
            // text format, otherwise the record format. A new case with result 1 must therefore
            // end with the command that names its format.
            const char* format = c.commands.back().find("text") != std::string::npos ? "dump text" : "dump record";
            ASSERT_TRUE(s_printers.Control({"printer local", format}, &output));
            expected = ParseDump(output);
            expected.push_back(0);
        }
        const Answer a = Ask(kPrinter);
        if (c.result == 1) {
            EXPECT_EQ(a.result, static_cast<int>(expected.size()) - 1) << c.commands.back();
            EXPECT_EQ(a.bytes, expected) << c.commands.back();
        } else {
            EXPECT_EQ(a.result, c.result) << c.commands.back();
        }
        EXPECT_FALSE(Loaded(L"BDAPI.DLL"));
    }
}

// Negative codes and the count of 0 from the communication library come back unchanged instead of
// being turned into one of the query's own codes, and the library is unloaded on these paths too.
TEST_F(PrinterStatusQuery, LibraryResultsPassThroughWithTimeOuts)
{
    struct Case {
        const char* command;
        int result;
        int alsoResult; // a printer switched off while a connection is being made ends it broken
    } cases[] = {
        {"power off", -7, -9},          {"fault busy deviceid", -17, -17}, {"fault busy channels", -17, -17},
        {"fault busy status", -17, -17}, {"fault empty status", 0, 0},      {"fault noreply status", -8, -8},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(s_printers.Reset());
        ASSERT_TRUE(s_printers.Control({"printer local", c.command}));
        const Answer a = Ask(kPrinter);
        EXPECT_TRUE(a.result == c.result || a.result == c.alsoResult) << c.command << ": " << a.result;
        EXPECT_FALSE(Loaded(L"BDAPI.DLL")) << c.command;
    }
    // Clears the last fault; the successful query then shows that the failures before it left
    // nothing behind that blocks a later one.
    ASSERT_TRUE(s_printers.Reset());
    EXPECT_GT(Ask(kPrinter).result, 0);
}

// An exception raised in any of these three library functions must be caught inside the export and
// returned as -99, with the library unloaded afterwards.
TEST_F(PrinterStatusQuery, ExceptionInsideTheLibrary)
{
    for (const wchar_t* function : {L"BDGetDeviceID", L"BDGetAvailableChannel", L"BDGetStatus"}) {
        FaultIn(function);
        const Answer a = Ask(kPrinter);
        EXPECT_EQ(a.result, -99) << Narrow(function);
        EXPECT_FALSE(Loaded(L"BDAPI.DLL"));
    }
    NoFault();
    EXPECT_GT(Ask(kPrinter).result, 0);
}

TEST_F(PrinterStatusQuery, ScriptedLibraryAnswers)
{
    // The doubled names come from the size protocol: the first call passes no big enough buffer
    // and gets -4 with the size, the second fetches the data. The logs are compared as whole
    // strings, so an added, dropped or reordered library call in the query fails this test.
    const std::string whole = "BDInitialize;BDGetDeviceID;BDGetDeviceID;BDGetAvailableChannel;BDGetAvailableChannel;"
                              "BDOpenChannel;BDGetStatus;BDGetStatus;BDCloseChannel;BDRelease;";
    // Common start of the scripts that fail at the first BDGetStatus. What follows it shows that
    // the channel is still closed and the library still released.
    const std::string untilOpen = "BDInitialize;BDGetDeviceID;BDGetDeviceID;BDGetAvailableChannel;"
                                  "BDGetAvailableChannel;BDOpenChannel;";
    struct Case {
        const wchar_t* script;
        int result;
        bool buffer;
        // The false lengths must not reach the caller: "deviceid-long" claims 21 + 4096 = 4117
        // bytes, and "status-long" claims 11 + 100 = 111, yet both cases expect 11.
        std::string calls;
    } cases[] = {
        {L"", 11, true, whole},
        // No device ID to compare: the query goes on without the model check.
        {L"deviceid-zero", 11, true,
         "BDInitialize;BDGetDeviceID;BDGetAvailableChannel;BDGetAvailableChannel;BDOpenChannel;BDGetStatus;"
         "BDGetStatus;BDCloseChannel;BDRelease;"},
        // Lengths beyond what the library was given are not believed.
        {L"deviceid-long", 11, true, whole},
        {L"status-long", 11, true, whole},
        {L"status-huge", -56, false, untilOpen + "BDGetStatus;BDCloseChannel;BDRelease;"},
        // A size without a buffer is no reply.
        {L"status-count", 0, false, untilOpen + "BDGetStatus;BDCloseChannel;BDRelease;"},
        {L"channels-count", -55, false, "BDInitialize;BDGetDeviceID;BDGetDeviceID;BDGetAvailableChannel;BDRelease;"},
        // A failed initialisation is not released.
        {L"init-fail", -1, false, "BDInitialize;"},
        // The buffer of a failed second status call is the caller's all the same.
        {L"status-fail", -9, true, whole},
    };
    for (const Case& c : cases) {
        const std::string name = Narrow(c.script);
        Script(c.script);
        LPBYTE buffer = nullptr;
        const int result = s_library.query2(kFakePrinter, &buffer, nullptr);
        EXPECT_EQ(result, c.result) << name;
        EXPECT_EQ(buffer != nullptr, c.buffer) << name;
        if (result > 0 && buffer) {
            // Built with an explicit length so that the closing zero takes part: result 11 gives
            // 12 characters, the same as sizeof kFakeReply.
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), result + 1),
                      std::string(kFakeReply, sizeof kFakeReply))
                << name;
        }
        s_library.release(buffer);
        EXPECT_EQ(FakeCalls(), c.calls) << name;
        EXPECT_FALSE(Loaded(L"QUERYFAKE.DLL")) << name;
    }
}

TEST_F(PrinterStatusQuery, GenuineCartridgeFlag)
{
    // A start value other than 0 proves that the export wrote the flag. The export is called
    // directly because Ask passes null for this argument.
    BYTE flag = 0x55;
    LPBYTE buffer = nullptr;
    const int result = s_library.query2(kPrinter, &buffer, &flag);
    EXPECT_GT(result, 0);
    EXPECT_NE(buffer, nullptr);
    EXPECT_EQ(flag, 0);
    s_library.release(buffer);

    // A failing query sets the flag all the same.
    flag = 0x55;
    buffer = nullptr;
    EXPECT_EQ(s_library.query2(L"No Such Printer", &buffer, &flag), -53);
    EXPECT_EQ(flag, 0);
}

TEST_F(PrinterStatusQuery, TwoThreadsAtOnce)
{
    // Both expected replies are taken before the threads start, and nothing changes the printers
    // while they run.
    const std::vector<unsigned char> local = Dump("local");
    ASSERT_TRUE(s_printers.Control({"printer net", "preset inklow"}));
    const std::vector<unsigned char> net = Dump("net");
    constexpr int kRounds = 4;
    // Each thread writes its own row and the rows are read after both joins, so no lock is needed.
    Answer answers[2][kRounds];
    auto ask = [&](int thread, const wchar_t* printer) {
        // Even rounds use the wide export and odd rounds the ANSI one, so both entry points run in
        // both threads.
        for (int round = 0; round < kRounds; ++round) answers[thread][round] = Ask(printer, round % 2 != 0);
    };
    std::thread first(ask, 0, kPrinter);
    std::thread second(ask, 1, kNetPrinter);
    first.join();
    second.join();
    for (int round = 0; round < kRounds; ++round) {
        EXPECT_EQ(answers[0][round].bytes, local) << round;
        EXPECT_EQ(answers[1][round].bytes, net) << round;
    }
    // This can be checked only after the joins, because a query still running in one thread may
    // rightly have the library loaded.
    EXPECT_FALSE(Loaded(L"BDAPI.DLL"));
}

TEST(OsVersionCheck, Classification)
{
    // On the Windows 9x platform the high word of the build repeats the version and the low word
    // is the build itself: 0x040A07CE is 4.10 build 1998. For 4.0, builds 950 and 1000 (0x3E8)
    // count as Windows 95 and 1111 (0x457) as OSR2, with or without a version in the high word for
    // the former.
    struct Case {
        DWORD platform, major, minor, build;
        int os;
    } cases[] = {
        {VER_PLATFORM_WIN32_NT, 10, 0, 19045, vig::kOsWin2000OrLater},
        {VER_PLATFORM_WIN32_NT, 6, 1, 7601, vig::kOsWin2000OrLater},
        {VER_PLATFORM_WIN32_NT, 5, 0, 2195, vig::kOsWin2000OrLater},
        {VER_PLATFORM_WIN32_NT, 4, 0, 1381, vig::kOsWinNT4},
        {VER_PLATFORM_WIN32_NT, 3, 51, 1057, vig::kOsWinNT351},
        {VER_PLATFORM_WIN32_NT, 3, 50, 807, vig::kOsOther},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 10, 0x040A07CE, vig::kOsWin98},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 0, 0x04000457, vig::kOsWin95Osr2},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 0, 0x040003E8, vig::kOsWin95},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 0, 950, vig::kOsWin95},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 90, 3000, vig::kOsOther},
        {VER_PLATFORM_WIN32s, 3, 10, 0, vig::kOsOther},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vig::ClassifyOsVersion(c.platform, c.major, c.minor, c.build), c.os)
            << c.platform << " " << c.major << "." << c.minor << " " << c.build;
    // This one asks the running system, so its result depends on the machine the tests run on.
    EXPECT_EQ(vig::CheckOSVersion(), vig::kOsWin2000OrLater);
}

} // namespace
