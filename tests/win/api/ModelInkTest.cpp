// The ink and capability queries that need no status: the entry checks every export shares,
// PrGetVigSpec, PrGetStaticInkInfo, PrGetInkName and PrGetVigMonitorTimer, called the way another
// program calls them.
#include "InkQuerySupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace inktest {
namespace {

using vigtest::kNetPrinter;
using vigtest::kPrinter;

struct LevelExport {
    const char* name;
    InkLibrary::LevelFn InkLibrary::*fn;
};

const LevelExport kLevelExports[] = {
    {"PrGetVigSpec", &InkLibrary::vigSpec},
    {"PrGetStaticInkInfo", &InkLibrary::staticInkInfo},
    {"PrGetInkStatus", &InkLibrary::inkStatus},
    {"PrGetInkStatusEx", &InkLibrary::inkStatusEx},
};

TEST_F(InkQueryTest, LevelsOtherThanOneAreRefusedWithTheSupportedLevel)
{
    for (const LevelExport& e : kLevelExports) {
        SCOPED_TRACE(e.name);
        for (const DWORD level : {0u, 2u, 0xFFFFFFFFu}) {
            DWORD support = 7;
            DWORD size = 4096;
            Bytes record(4096, 0xCC);
            EXPECT_EQ((s_library.*e.fn)(kSixPrinter, level, &support, record.data(), &size), kLevel);
            EXPECT_EQ(support, 1u);
            EXPECT_EQ(size, 4096u);
            EXPECT_EQ(record, Bytes(4096, 0xCC)) << "the record is not touched";
            EXPECT_EQ((s_library.*e.fn)(kSixPrinter, level, nullptr, record.data(), &size), kLevel);
        }
    }
}

TEST_F(InkQueryTest, NullAndEmptyArgumentsAreRefusedInOrder)
{
    for (const LevelExport& e : kLevelExports) {
        SCOPED_TRACE(e.name);
        DWORD support = 7;
        DWORD size = 4096;
        Bytes record(4096, 0xCC);
        const auto fn = s_library.*e.fn;
        EXPECT_EQ(fn(nullptr, 1, &support, record.data(), &size), kNull);
        EXPECT_EQ(fn(kSixPrinter, 1, &support, record.data(), nullptr), kNull);
        // The name and the size come before the level.
        EXPECT_EQ(fn(nullptr, 2, &support, record.data(), &size), kNull);
        EXPECT_EQ(fn(L"", 2, &support, record.data(), &size), kEmpty);
        EXPECT_EQ(fn(L"", 1, &support, record.data(), &size), kEmpty);
        EXPECT_EQ(support, 7u);
        EXPECT_EQ(size, 4096u);
    }
    DWORD chars = 64;
    wchar_t name[64];
    EXPECT_EQ(s_library.inkName(nullptr, 1, name, &chars), kNull);
    EXPECT_EQ(s_library.inkName(kSixPrinter, 1, name, nullptr), kNull);
    EXPECT_EQ(s_library.inkName(L"", 1, name, &chars), kEmpty);
    DWORD network = 7, timer = 7;
    EXPECT_EQ(s_library.monitorTimer(nullptr, &network, &timer), kNull);
    EXPECT_EQ(s_library.monitorTimer(kSixPrinter, nullptr, &timer), kNull);
    EXPECT_EQ(s_library.monitorTimer(kSixPrinter, &network, nullptr), kNull);
    EXPECT_EQ(s_library.monitorTimer(L"", &network, &timer), kEmpty);
    EXPECT_EQ(network, 7u);
    EXPECT_EQ(timer, 7u);
    // Refused before the shell is asked anything.
    EXPECT_EQ(s_library.displaySpoolJob(nullptr, nullptr), -1);
    EXPECT_EQ(s_library.displaySpoolJob(L"", nullptr), -1);
}

TEST_F(InkQueryTest, VigSpecTooSmallAsksForItsSizeBeforeAnythingElse)
{
    // Even a printer that does not exist gets the size: nothing is looked up first.
    for (const wchar_t* printer : {kSixPrinter, kNoSuchPrinter}) {
        const LevelCall call = Call(s_library.vigSpec, printer, 100, layout::kVigSpec1);
        EXPECT_EQ(call.result, kTooSmall);
        EXPECT_EQ(call.size, layout::kVigSpec1);
        EXPECT_EQ(call.record, Bytes(layout::kVigSpec1, 0xCC));
    }
    EXPECT_EQ(Call(s_library.vigSpec, kSixPrinter, layout::kVigSpec1 - 1, 0).size, layout::kVigSpec1);
}

TEST_F(InkQueryTest, VigSpecOfEachModel)
{
    using namespace layout;
    struct Case {
        const wchar_t* printer;
        Record expected;
    } cases[] = {
        // NVWVER is cut to 15 characters; six chip-bearing inks, two maintenance tanks.
        {kSixPrinter, Record(kVigSpec1)
                          .U32(kTimeOut, 20)
                          .Wide(kNvwver, 16, L"6.10.2024-long-")
                          .Wide(kDrvName, 260, L"VIG Ink Six Test Driver")
                          .U8(kChip, 1)
                          .U8(kIInum, 6)
                          .U8(kTanks, 2)},
        // No [CHIP] "IInum" and no maintenance tanks: all 0.
        {kPlainPrinter, Record(kVigSpec1)
                            .U32(kTimeOut, 20)
                            .Wide(kNvwver, 16, L"1.0")
                            .Wide(kDrvName, 260, L"VIG Ink Plain Test Driver")},
        {kPrinter, Record(kVigSpec1)
                       .U32(kTimeOut, 20)
                       .Wide(kNvwver, 16, L"5.00")
                       .Wide(kDrvName, 260, L"NORVA PX-S100 Series")
                       .U8(kChip, 1)
                       .U8(kIInum, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.printer).size());
        const LevelCall call = Call(s_library.vigSpec, c.printer, 4096, kVigSpec1);
        ASSERT_EQ(call.result, kOk);
        EXPECT_EQ(call.size, 4096u) << "the size is only written when it is too small";
        EXPECT_BYTES(call.record, c.expected.Get());
    }
}

TEST_F(InkQueryTest, VigSpecLooksEverythingUpBeforeItFindsNoRecord)
{
    // A null record with room enough: the lookups run, and only then is it refused...
    EXPECT_EQ(Call(s_library.vigSpec, kSixPrinter, 4096, 0).result, kNull);
    // ...so a printer whose lookups fail says so instead.
    EXPECT_EQ(Call(s_library.vigSpec, kNoProfilePrinter, 4096, 0).result, kNoDataFile);
}

TEST_F(InkQueryTest, PrintersWhoseDriverCannotBeResolved)
{
    struct Case {
        const wchar_t* printer;
        int spec;  // PrGetVigSpec, PrGetInkStatus, PrGetInkStatusEx
        int name;  // PrGetInkName
        int timer; // PrGetVigMonitorTimer
    } cases[] = {
        {kBarePrinter, kNoModelId, kNoModelId, kNoModelId},
        {kNoProfilePrinter, kNoDataFile, kNoResources, 0},
        // The user-data session comes first, also for a printer the spooler does not know.
        {kNoUsrPrinter, kNoUsrDat, kNoUsrDat, kNoUsrDat},
        {kNoSuchPrinter, kNoUsrDat, kNoUsrDat, kNoUsrDat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.printer, c.printer + std::wcslen(c.printer)));
        for (InkLibrary::LevelFn fn : {s_library.vigSpec, s_library.inkStatus, s_library.inkStatusEx})
            EXPECT_EQ(Call(fn, c.printer, 4096, 4096).result, c.spec);
        DWORD chars = 64;
        wchar_t name[64] = {};
        EXPECT_EQ(s_library.inkName(c.printer, 1, name, &chars), c.name);
        DWORD network = 7, timer = 7;
        const int timerResult = s_library.monitorTimer(c.printer, &network, &timer);
        if (c.timer != 0) {
            EXPECT_EQ(timerResult, c.timer);
        }
    }
}

Record StaticInks(const std::vector<std::wstring>& names)
{
    const std::uint32_t colours[] = {0x1, 0x2, 0x10, 0x4, 0x20, 0x8};
    Record record(6 * layout::kStaticInkInfo);
    for (std::size_t i = 0; i < 6; ++i) {
        record.Wide(i * layout::kStaticInkInfo + layout::kStaticName, 20, names[i]);
        record.U32(i * layout::kStaticInkInfo + layout::kStaticColour, colours[i]);
    }
    return record;
}

TEST_F(InkQueryTest, StaticInkInfoNamesEachPositionFromTheDriverDataFile)
{
    struct Case {
        const wchar_t* printer;
        std::vector<std::wstring> names;
    } cases[] = {
        // "Six Light Cyan, Long Name" is cut to 19 characters.
        {kSixPrinter,
         {L"Six Black", L"Six Cyan", L"Six Light Cyan, Lon", L"Six Magenta", L"Six Light Magenta", L"Six Yellow"}},
        // A name that is empty or missing stays empty.
        {kPlainPrinter, {L"Plain Black", L"", L"", L"", L"", L""}},
        // No printer, no data file: the colours alone.
        {kNoSuchPrinter, {L"", L"", L"", L"", L"", L""}},
    };
    for (const Case& c : cases) {
        const LevelCall call = Call(s_library.staticInkInfo, c.printer, 264, 264);
        ASSERT_EQ(call.result, kOk);
        EXPECT_EQ(call.size, 264u);
        EXPECT_BYTES(call.record, StaticInks(c.names).Get());
    }
    const LevelCall small = Call(s_library.staticInkInfo, kSixPrinter, 263, 264);
    EXPECT_EQ(small.result, kTooSmall);
    EXPECT_EQ(small.size, 264u);
    EXPECT_EQ(small.record, Bytes(264, 0xCC));
    EXPECT_EQ(Call(s_library.staticInkInfo, kSixPrinter, 264, 0).result, kNull);
}

// PrGetInkName with a buffer of `chars` characters: the result, the size after it and the name.
struct NameCall {
    int result;
    DWORD chars;
    std::wstring name;
};

NameCall InkName(InkLibrary& library, const wchar_t* printer, DWORD colours, DWORD chars, bool buffer = true)
{
    std::vector<wchar_t> text(chars + 4, L'#');
    NameCall call{0, chars, {}};
    call.result = library.inkName(printer, colours, buffer ? text.data() : nullptr, &call.chars);
    if (call.result == kOk) {
        call.name.assign(text.data());
    } else if (buffer) {
        EXPECT_EQ(text, std::vector<wchar_t>(chars + 4, L'#')) << "nothing written";
    }
    return call;
}

TEST_F(InkQueryTest, InkNameJoinsTheColoursOfTheMask)
{
    struct Case {
        const wchar_t* printer;
        DWORD colours;
        const wchar_t* name;
    } cases[] = {
        {kSixPrinter, 0x5, L"Black/Magenta"},
        {kSixPrinter, 0x20, L"Light Magenta"},
        // Index 13's bit (0x80000000) is joined before index 14's (0x2000); bits of no colour add nothing.
        {kSixPrinter, 0x80006001, L"Black/Light Gray/Orange"},
        {kPrinter, 0x1, L"Black"},
        // The German resource module of the plain driver.
        {kPlainPrinter, 0x5, L"Schwarz/Magenta"},
    };
    for (const Case& c : cases) {
        const NameCall call = InkName(s_library, c.printer, c.colours, 64);
        EXPECT_EQ(call.result, kOk) << c.colours;
        EXPECT_EQ(call.name, c.name);
        EXPECT_EQ(call.chars, 64u);
    }
    for (const DWORD nothing : {0u, 0x4000u, 0x7FFFC000u})
        EXPECT_EQ(InkName(s_library, kSixPrinter, nothing, 64).result, kNoColour);
}

TEST_F(InkQueryTest, InkNameAsksForRoomForItsTerminator)
{
    const std::wstring name = L"Black/Magenta";
    const DWORD length = static_cast<DWORD>(name.size());
    const NameCall tooSmall = InkName(s_library, kSixPrinter, 0x5, length);
    EXPECT_EQ(tooSmall.result, kTooSmall);
    EXPECT_EQ(tooSmall.chars, length + 1);
    const NameCall exact = InkName(s_library, kSixPrinter, 0x5, length + 1);
    EXPECT_EQ(exact.result, kOk);
    EXPECT_EQ(exact.name, name);
    EXPECT_EQ(InkName(s_library, kSixPrinter, 0x5, length + 1, false).result, kNull);
    EXPECT_EQ(InkName(s_library, kSixPrinter, 0x5, 0, false).chars, length + 1);
}

TEST_F(InkQueryTest, MonitorTimerOfLocalAndNetworkPrinters)
{
    struct Case {
        const wchar_t* printer;
        DWORD network;
        DWORD timer;
    } cases[] = {
        {kSixPrinter, 0, 10},                           // no intervals in the install script: the defaults
        {kSixNetPrinter, 1, 30}, {kPrinter, 0, 10},     // "10" and "30" in the reference install script
        {kNetPrinter, 1, 30},    {kPlainPrinter, 0, 5}, // "5,10": the first number
    };
    for (const Case& c : cases) {
        DWORD network = 7, timer = 7;
        EXPECT_EQ(s_library.monitorTimer(c.printer, &network, &timer), kOk);
        EXPECT_EQ(network, c.network);
        EXPECT_EQ(timer, c.timer);
    }
}

TEST_F(InkQueryTest, MonitorTimerFailsWhileTheLibraryIsInUseOrThePrinterIsAnother)
{
    DWORD network = 7, timer = 7;
    {
        // Another program's live query holds the use lock.
        const HANDLE held = ::CreateMutexW(nullptr, FALSE, L"VIGPIC_MUTEX_BDAPI");
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(s_library.monitorTimer(kSixPrinter, &network, &timer), kBusy);
        ::CloseHandle(held);
    }
    EXPECT_EQ(s_library.monitorTimer(kOtherPrinter, &network, &timer), -1) << "the model check's own result";
    Sim("local", {"channel remove 0x4", "channel remove 0x10000005"});
    EXPECT_EQ(s_library.monitorTimer(kSixPrinter, &network, &timer), kNoChannel);
    EXPECT_EQ(network, 7u);
    EXPECT_EQ(timer, 7u);
}

} // namespace
} // namespace inktest
