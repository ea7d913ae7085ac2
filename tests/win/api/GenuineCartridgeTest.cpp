// The genuine-cartridge query as the printer driver calls it: both exports bound by name from the
// library, against the simulated printers (six inks) and the test packages' printers. The argument
// checks in their order, the 8-byte answer and the 60-byte detail record byte for byte, the caller's
// buffers untouched on every failure but the size, and the cartridge warning that a failing
// cartridge brings up, answered by messages to its buttons.

#include "ExportsTest.h"
#include "InkQuerySupport.h"
#include "ReferencePrinter.h"
#include "RegistryValues.h"
#include "Screenshot.h"

#include "win/MessagePump.h"
#include "win/ProcAddress.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <future>
#include <string>
#include <vector>

namespace {

using inktest::Bytes;
using inktest::Record;

struct GenuineLibrary {
    using WideFn = int(WINAPI*)(LPCWSTR, void*, void*, LPDWORD);
    using AnsiFn = int(WINAPI*)(LPCSTR, void*, void*, LPDWORD);

    HMODULE module = nullptr;
    WideFn wide = nullptr;
    AnsiFn ansi = nullptr;

    bool Load()
    {
        module = ::LoadLibraryW(VIGCORE_NAME);
        if (!module) return false;
        return vig::BindProc(module, "PrCheckGenuineCartridgeW", wide) &
               vig::BindProc(module, "PrCheckGenuineCartridgeA", ansi);
    }
};

// Results.
constexpr int kOk = 0;
constexpr int kNoName = -50;
constexpr int kNoSize = -51;
constexpr int kNoSession = -1;
constexpr int kBufferSize = -62;
constexpr int kNoModelId = -54;
constexpr int kNoModules = -55;
constexpr int kNoStatus = -63;
constexpr int kNothingToCheck = -64;

// The records' sizes and offsets, as the driver's headers lay them out (the same on both
// architectures: the entries' address is a 64-bit number at offset 4, not aligned).
constexpr std::size_t kAnswerSize = 8;
constexpr std::size_t kDetailSize = 60;
constexpr std::size_t kCount = 0, kEntries = 4, kFirstEntry = 12, kEntrySize = 8;
constexpr std::size_t kInkCode = 0, kInkColour = 1, kLogoError = 4;
constexpr std::uint8_t kUntouched = 0xCC;

// The warning's buttons.
constexpr int kGoOnButton = 32102;

// The six-ink printer's cartridge and colour codes, in slot order: BK CY LC MA LM YE.
constexpr std::uint8_t kInkCodes[6][2] = {{1, 0}, {3, 1}, {6, 4}, {4, 2}, {7, 5}, {5, 3}};

// One call of an export: the records pre-filled with kUntouched, and what it left in them.
struct GenuineCall {
    int result = 0;
    DWORD size = 0;
    Bytes answer = Bytes(kAnswerSize, kUntouched);
    Bytes detail = Bytes(kDetailSize, kUntouched);
};

Bytes ExpectedAnswer(std::uint32_t logoError, std::uint32_t decision)
{
    return Record(kAnswerSize).U32(0, logoError).U32(4, decision).Get();
}

Bytes ExpectedDetail(const GenuineCall& call, const std::vector<std::uint32_t>& flags)
{
    Record record(kDetailSize);
    record.U32(kCount, 6);
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(call.detail.data() + kFirstEntry));
    for (std::size_t i = 0; i < 8; ++i) record.U8(kEntries + i, static_cast<std::uint8_t>(address >> (8 * i)));
    for (std::size_t p = 0; p < 6; ++p) {
        const std::size_t at = kFirstEntry + p * kEntrySize;
        record.U8(at + kInkCode, kInkCodes[p][0]).U8(at + kInkColour, kInkCodes[p][1]).U32(at + kLogoError, flags[p]);
    }
    return record.Get();
}

struct WindowSearch {
    int control;
    HWND found;
};

BOOL CALLBACK MatchWarning(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process != ::GetCurrentProcessId() || !::IsWindowVisible(window) || !::GetDlgItem(window, search.control))
        return TRUE;
    search.found = window;
    return FALSE;
}

// A shown window of this process that holds the control; null after `ms`.
HWND WaitForDialogWith(int control, DWORD ms = 30000)
{
    WindowSearch search{control, nullptr};
    vig::PumpMessagesUntil(
        [&] {
            search.found = nullptr;
            ::EnumWindows(&MatchWarning, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        ms);
    return search.found;
}

class GenuineCartridgeTest : public vigtest::ExportsTest<GenuineLibrary> {
protected:
    static void SetUpTestSuite()
    {
        ExportsTest::SetUpTestSuite();
        if (!s_error.empty()) return;
        if (!s_printers.MapPrinter("VIG Ink Six Printer", "INKSIX01", "local"))
            s_error = "the test printers cannot be mapped";
        else if (!s_printers.Control({"printer local", "model six"}))
            s_error = "the simulated printer cannot be a six-ink printer";
    }
    void SetUp() override
    {
        ExportsTest::SetUp();
        // The user's nation chooses the warning: none set here, so Wine's own (244, family 1).
        vigtest::WriteString(kDebugKey, L"Debug_Nation", L"");
    }

    static void Sim(std::vector<std::string> lines)
    {
        lines.insert(lines.begin(), "printer local");
        std::string output;
        ASSERT_TRUE(s_printers.Control(lines, &output)) << output;
    }

    static GenuineCall Wide(const wchar_t* printer, DWORD size, bool answer = true, bool detail = true,
                            bool sizePointer = true)
    {
        GenuineCall call;
        call.size = size;
        call.result = s_library.wide(printer, answer ? call.answer.data() : nullptr,
                                     detail ? call.detail.data() : nullptr, sizePointer ? &call.size : nullptr);
        return call;
    }
    static GenuineCall Ansi(const char* printer, DWORD size)
    {
        GenuineCall call;
        call.size = size;
        call.result = s_library.ansi(printer, call.answer.data(), call.detail.data(), &call.size);
        return call;
    }

    // A query on a thread of its own, while this thread answers the warning with `button` (and
    // photographs it as `picture` when given); false when no warning came.
    static bool QueryAnsweringWarning(GenuineCall& call, int button, const wchar_t* picture = nullptr)
    {
        std::future<GenuineCall> query = std::async(std::launch::async, [] { return Wide(vigtest::kPrinter, 60); });
        const HWND warning = WaitForDialogWith(kGoOnButton);
        if (warning && picture) {
            std::string error;
            EXPECT_FALSE(vigtest::SaveScreenshot(picture, error).empty()) << error;
        }
        if (warning) ::PostMessageW(warning, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        call = query.get();
        return warning != nullptr;
    }

    static constexpr wchar_t kDebugKey[] = L"Software\\Norva\\VIG3\\Debug";
};

TEST_F(GenuineCartridgeTest, ArgumentsAreCheckedInOrderAndTheBuffersStayUntouched)
{
    struct Case {
        const char* what;
        const wchar_t* printer;
        DWORD size;
        bool answer, detail, sizePointer;
        int result;
        DWORD sizeAfter;
    } cases[] = {
        {"no name before no size", nullptr, 60, true, true, false, kNoName, 0},
        {"an empty name", L"", 60, true, true, true, kNoName, 60},
        {"no size", vigtest::kPrinter, 0, true, true, false, kNoSize, 0},
        {"the session before the size", inktest::kNoUsrPrinter, 59, true, true, true, kNoSession, 59},
        {"size 59", vigtest::kPrinter, 59, true, true, true, kBufferSize, 60},
        {"size 60 without an answer", vigtest::kPrinter, 60, false, true, true, kBufferSize, 60},
        {"a larger size without a detail record", vigtest::kPrinter, 100, true, false, true, kBufferSize, 60},
        {"no such printer: no session for it", inktest::kNoSuchPrinter, 60, true, true, true, kNoSession, 60},
        {"no model ID", inktest::kBarePrinter, 60, true, true, true, kNoModelId, 60},
        {"no model profile, so no modules", inktest::kNoProfilePrinter, 60, true, true, true, kNoModules, 60},
        {"no bitmap module", inktest::kSixPrinter, 60, true, true, true, kNoModules, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GenuineCall call = Wide(c.printer, c.size, c.answer, c.detail, c.sizePointer);
        EXPECT_EQ(call.result, c.result);
        if (c.sizePointer) {
            EXPECT_EQ(call.size, c.sizeAfter);
        }
        EXPECT_BYTES(call.answer, Bytes(kAnswerSize, kUntouched));
        EXPECT_BYTES(call.detail, Bytes(kDetailSize, kUntouched));
    }
    EXPECT_EQ(Ansi(nullptr, 60).result, kNoName);
    EXPECT_EQ(Ansi("", 60).result, kNoName);
    const GenuineCall ansiSmall = Ansi("NORVA PX-S100", 10);
    EXPECT_EQ(ansiSmall.result, kBufferSize);
    EXPECT_EQ(ansiSmall.size, 60u);
}

TEST_F(GenuineCartridgeTest, AllCartridgesPassWithoutAWarning)
{
    Sim({"set logocheck 0"});
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "W" : "A");
        const GenuineCall call = wide ? Wide(vigtest::kPrinter, 60) : Ansi("NORVA PX-S100", 60);
        ASSERT_EQ(call.result, kOk);
        EXPECT_EQ(call.size, 60u);
        EXPECT_BYTES(call.answer, ExpectedAnswer(0, 1));
        EXPECT_BYTES(call.detail, ExpectedDetail(call, {0, 0, 0, 0, 0, 0}));
    }
}

TEST_F(GenuineCartridgeTest, AFailingCartridgeAsksTheUserWhoCancelsOrGoesOn)
{
    Sim({"cartridge CY foreign"});
    GenuineCall cancelled;
    ASSERT_TRUE(QueryAnsweringWarning(cancelled, IDCANCEL, L"genuine-query-warning.png"));
    ASSERT_EQ(cancelled.result, kOk);
    EXPECT_BYTES(cancelled.answer, ExpectedAnswer(1, 2));
    EXPECT_BYTES(cancelled.detail, ExpectedDetail(cancelled, {0, 1, 0, 0, 0, 0}));

    GenuineCall goneOn;
    ASSERT_TRUE(QueryAnsweringWarning(goneOn, kGoOnButton));
    ASSERT_EQ(goneOn.result, kOk);
    EXPECT_BYTES(goneOn.answer, ExpectedAnswer(1, 1));
    EXPECT_BYTES(goneOn.detail, ExpectedDetail(goneOn, {0, 1, 0, 0, 0, 0}));
}

TEST_F(GenuineCartridgeTest, WithoutThePrintersVerdictTheChipsAreRead)
{
    // No logo check result: the chips of all six positions are read, position 4's logo is foreign.
    Sim({"chip 5 logo OTHER"});
    GenuineCall call;
    ASSERT_TRUE(QueryAnsweringWarning(call, kGoOnButton));
    ASSERT_EQ(call.result, kOk);
    EXPECT_BYTES(call.answer, ExpectedAnswer(1, 1));
    EXPECT_BYTES(call.detail, ExpectedDetail(call, {0, 0, 0, 0, 1, 0}));
}

TEST_F(GenuineCartridgeTest, ACheckThatCannotJudgeLeavesTheBuffersUntouched)
{
    struct Case {
        const char* what;
        std::vector<std::string> sim;
        int result;
    } cases[] = {
        {"five inks: no usable status", {"inks BK CY LC MA LM"}, kNoStatus},
        {"a printer that is off", {"power off"}, kNoStatus},
        {"an RC code that names no position", {"set logocheck 0x01", "set rccode 0x40"}, kNothingToCheck},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(s_printers.Reset());
        Sim(c.sim);
        const GenuineCall call = Wide(vigtest::kPrinter, 60);
        EXPECT_EQ(call.result, c.result);
        EXPECT_EQ(call.size, 60u);
        EXPECT_BYTES(call.answer, Bytes(kAnswerSize, kUntouched));
        EXPECT_BYTES(call.detail, Bytes(kDetailSize, kUntouched));
    }
}

} // namespace
