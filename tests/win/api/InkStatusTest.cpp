// The live ink queries against the simulated six-ink printers: PrGetInkStatus (one status reply)
// and PrGetInkStatusEx (the chips read one by one), with every record compared byte for byte.
#include "InkQuerySupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace inktest {
namespace {

using namespace layout;

// One IcStatus as the caller reads it.
struct Ink {
    std::wstring name;
    std::uint32_t colour;
    std::uint8_t remain;
    std::uint8_t condition;
    std::uint8_t genuine;
    std::uint8_t capacity;
};

Bytes IcStatusArray(const std::vector<Ink>& inks)
{
    Record record(6 * kIcStatus);
    for (std::size_t i = 0; i < inks.size(); ++i) {
        const std::size_t at = i * kIcStatus;
        record.Wide(at + kIcName, 20, inks[i].name)
            .U32(at + kIcColour, inks[i].colour)
            .U8(at + kIcRemain, inks[i].remain)
            .U8(at + kIcCondition, inks[i].condition)
            .U8(at + kIcGenuine, inks[i].genuine)
            .U8(at + kIcCapacity, inks[i].capacity);
    }
    return record.Get();
}

// One IcStatusEx as the caller reads it.
struct Chip {
    std::uint8_t genuine;
    std::wstring logo;
    std::wstring name;
    std::uint32_t colour;
    std::uint8_t year;
    std::uint8_t month;
};

Bytes IcStatusExArray(const std::vector<Chip>& chips)
{
    Record record(6 * kIcStatusEx);
    for (std::size_t i = 0; i < chips.size(); ++i) {
        const std::size_t at = i * kIcStatusEx;
        record.U8(at + kExGenuine, chips[i].genuine)
            .Wide(at + kExLogo, 20, chips[i].logo)
            .Wide(at + kExName, 20, chips[i].name)
            .U32(at + kExColour, chips[i].colour)
            .U8(at + kExYear, chips[i].year)
            .U8(at + kExMonth, chips[i].month);
    }
    return record.Get();
}

constexpr std::uint32_t kBK = 0x1, kCY = 0x2, kLC = 0x10, kMA = 0x4, kLM = 0x20, kYE = 0x8;
constexpr std::uint8_t kFill = 0xCC;

// The caller's buffers of one PrGetInkStatus call.
struct InkStatusCall {
    Bytes icStatus = Bytes(6 * kIcStatus, kFill);
    Bytes mainte;
    Record in = Record(kInkStatus, kFill);
    LevelCall call;

    // `mainteBytes` of room for the tanks (no buffer when `withMainte` is false).
    InkStatusCall(DWORD cbIcStatus, DWORD cbMainte, bool withIcStatus = true, bool withMainte = true)
        : mainte(cbMainte, kFill)
    {
        in.U32(kCbIcStatus, cbIcStatus)
            .Pointer(kPIcStatus, withIcStatus ? icStatus.data() : nullptr)
            .U32(kCbMainte, cbMainte)
            .Pointer(kPMainte, withMainte ? mainte.data() : nullptr);
    }
    InkStatusCall& Run(InkLibrary& library, const wchar_t* printer, DWORD size = kInkStatus)
    {
        call.size = size;
        call.record = in.Get();
        call.result = library.inkStatus(printer, 1, &call.supportLevel, call.record.data(), &call.size);
        return *this;
    }
    // The record as a successful call leaves it: the outputs written, the rest as the caller left it.
    Record Out(std::uint8_t checkValid, const Bytes& status1F, DWORD cbMainte) const
    {
        Record out = in;
        out.U8(kCheckValid, checkValid).U32(kCbIcStatus, 288).Raw(kStatus1F, status1F).U32(kCbMainte, cbMainte);
        return out;
    }
};

const Bytes kNo1F(10, 0xFF);

// The caller's buffers of one PrGetInkStatusEx call.
struct InkStatusExCall {
    Bytes icStatusEx = Bytes(6 * kIcStatusEx, kFill);
    Record in = Record(kInkStatusEx, kFill);
    LevelCall call;

    explicit InkStatusExCall(DWORD cbIcStatusEx, bool withIcStatusEx = true)
    {
        in.U32(kCbIcStatusEx, cbIcStatusEx).Pointer(kPIcStatusEx, withIcStatusEx ? icStatusEx.data() : nullptr);
    }
    InkStatusExCall& Run(InkLibrary& library, const wchar_t* printer, DWORD size = kInkStatusEx)
    {
        call.size = size;
        call.record = in.Get();
        call.result = library.inkStatusEx(printer, 1, &call.supportLevel, call.record.data(), &call.size);
        return *this;
    }
    Record Out(DWORD checked) const
    {
        Record out = in;
        out.U32(kChecked, checked).U32(kCbIcStatusEx, 552);
        return out;
    }
};

const std::vector<Ink> kFullSixInks = {
    {L"Six Black", kBK, 100, 0, 1, 0xFF},           {L"Six Cyan", kCY, 100, 0, 1, 0xFF},
    {L"Six Light Cyan, Lon", kLC, 100, 0, 1, 0xFF}, {L"Six Magenta", kMA, 100, 0, 1, 0xFF},
    {L"Six Light Magenta", kLM, 100, 0, 1, 0xFF},   {L"Six Yellow", kYE, 100, 0, 1, 0xFF},
};

TEST_F(InkQueryTest, InkStatusReportsLevelsConditionsVerdictsAndTanks)
{
    Sim("local",
        {"set inkentry 4", "ink 1 55", "ink 2 r", "ink 3 n", "ink 4 0", "ink 5 i", "ink 6 100", "ink 1 extra 17",
         "ink 2 extra 11", "ink 3 extra 12", "ink 4 extra 13", "ink 5 extra 14", "ink 6 extra 15",
         "set logocheck 0x0102", "field 0x1F 01 02 03 04 05 06 07 08 09 0A 0B 0C", "tanks 40 60"});
    // Room for three tanks, one more than the model has: the printer's own tank field is not read.
    InkStatusCall c(288, 6);
    c.Run(s_library, kSixPrinter);
    ASSERT_EQ(c.call.result, kOk);
    EXPECT_EQ(c.call.size, kInkStatus);
    EXPECT_BYTES(c.call.record, c.Out(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 6).Get());
    // Positions 0 and 1 failed the printer's logo check (0x0102: both bytes count).
    EXPECT_BYTES(c.icStatus, IcStatusArray({{L"Six Black", kBK, 55, 0, 0, 17},
                                            {L"Six Cyan", kCY, 'r', 4, 0, 11},
                                            {L"Six Light Cyan, Lon", kLC, 'n', 3, 1, 12},
                                            {L"Six Magenta", kMA, 0, 2, 1, 13},
                                            {L"Six Light Magenta", kLM, 'i', 5, 1, 14},
                                            {L"Six Yellow", kYE, 100, 0, 1, 15}}));
    EXPECT_EQ(c.mainte, (Bytes{0xFF, 0, 0xFF, 0, 0xFF, 0}));
}

TEST_F(InkQueryTest, InkStatusWithoutLogoResultHasNoVerdictsButItsLevels)
{
    Sim("local", {"ink 3 40"});
    InkStatusCall c(288, 4);
    c.Run(s_library, kSixPrinter);
    ASSERT_EQ(c.call.result, kOk);
    EXPECT_BYTES(c.call.record, c.Out(0, kNo1F, 4).Get());
    std::vector<Ink> inks = kFullSixInks;
    for (Ink& ink : inks) ink.genuine = 0xFF;
    inks[2].remain = 40;
    EXPECT_BYTES(c.icStatus, IcStatusArray(inks));
    EXPECT_EQ(c.mainte, (Bytes{0xFF, 0, 0xFF, 0}));
}

TEST_F(InkQueryTest, InkStatusNamesACartridgeOnlyInItsOwnPosition)
{
    // Position 2 holds a magenta cartridge: its colour, but no name (names need their position).
    Sim("local", {"ink 3 code 4 2", "set logocheck 0"});
    InkStatusCall c(288, 4);
    c.Run(s_library, kSixPrinter);
    ASSERT_EQ(c.call.result, kOk);
    std::vector<Ink> inks = kFullSixInks;
    inks[2].name.clear();
    inks[2].colour = kMA;
    EXPECT_BYTES(c.icStatus, IcStatusArray(inks));

    // A text reply can report a cartridge code the family does not have: no colour and no name;
    // it has no logo check result either.
    Sim("local", {"reset", "format text", "ink 4 code 0x20 0x21"});
    InkStatusCall text(288, 4);
    text.Run(s_library, kSixPrinter);
    ASSERT_EQ(text.call.result, kOk);
    inks = kFullSixInks;
    for (Ink& ink : inks) ink.genuine = 0xFF;
    inks[3].name.clear();
    inks[3].colour = 0;
    EXPECT_BYTES(text.icStatus, IcStatusArray(inks));
    EXPECT_BYTES(text.call.record, text.Out(0, kNo1F, 4).Get());
}

TEST_F(InkQueryTest, InkStatusMarksTheEndsOfInksTheWarningsName)
{
    // Warnings 0x12 and 0x14 (light cyan and light magenta low) give status number 20, under which
    // they mean the ends of those inks. (The 0x3N warnings that also mean it lead to other status
    // numbers through the printer's own tables; the native tests take them.)
    Sim("local", {"ink all 50", "warn add 0x12 0x14", "set logocheck 0"});
    InkStatusCall c(288, 4);
    c.Run(s_library, kSixPrinter);
    ASSERT_EQ(c.call.result, kOk);
    std::vector<Ink> inks = kFullSixInks;
    for (Ink& ink : inks) ink.remain = 50;
    inks[2].condition = 1;
    inks[4].condition = 1;
    EXPECT_BYTES(c.icStatus, IcStatusArray(inks));
}

TEST_F(InkQueryTest, InkStatusSizesAreAskedForAndWrittenBack)
{
    // The model has two maintenance tanks: cbMainte 0 is too small, whatever the record says else.
    InkStatusCall noTanks(288, 0);
    noTanks.Run(s_library, kSixPrinter);
    EXPECT_EQ(noTanks.call.result, kTooSmall);
    EXPECT_EQ(noTanks.call.size, kInkStatus);
    Record sizes = noTanks.in;
    sizes.U32(kCbIcStatus, 288).U32(kCbMainte, 4);
    EXPECT_BYTES(noTanks.call.record, sizes.Get());
    EXPECT_EQ(noTanks.icStatus, Bytes(6 * kIcStatus, kFill)) << "nothing else is written";

    InkStatusCall smallArray(287, 4);
    smallArray.Run(s_library, kSixPrinter);
    EXPECT_EQ(smallArray.call.result, kTooSmall);
    Record fixed = smallArray.in;
    fixed.U32(kCbIcStatus, 288).U32(kCbMainte, 4);
    EXPECT_BYTES(smallArray.call.record, fixed.Get());

    // A record smaller than InkStatus has no size fields: only its size is written.
    InkStatusCall smallRecord(0, 0);
    smallRecord.Run(s_library, kSixPrinter, kInkStatus - 1);
    EXPECT_EQ(smallRecord.call.result, kTooSmall);
    EXPECT_EQ(smallRecord.call.size, kInkStatus);
    EXPECT_BYTES(smallRecord.call.record, smallRecord.in.Get());

    EXPECT_EQ(Call(s_library.inkStatus, kSixPrinter, kInkStatus, 0).result, kNull);
    const LevelCall nullSmall = Call(s_library.inkStatus, kSixPrinter, 3, 0);
    EXPECT_EQ(nullSmall.result, kTooSmall);
    EXPECT_EQ(nullSmall.size, kInkStatus);
}

TEST_F(InkQueryTest, InkStatusWithoutTankBufferLeavesItsSizeAlone)
{
    InkStatusCall c(288, 4, true, false);
    c.Run(s_library, kSixPrinter);
    ASSERT_EQ(c.call.result, kOk);
    EXPECT_BYTES(c.call.record, c.Out(0, kNo1F, 4).Get());
    // A null array is found missing only after the check.
    InkStatusCall noArray(288, 4, false);
    noArray.Run(s_library, kSixPrinter);
    EXPECT_EQ(noArray.call.result, kNull);
    EXPECT_BYTES(noArray.call.record, noArray.in.Get());
}

TEST_F(InkQueryTest, InkStatusOfTheNetworkAndOfThePlainPrinter)
{
    // The network printer answers on channel 0x4.
    Sim("net", {"set logocheck 0x20"});
    InkStatusCall net(288, 4);
    net.Run(s_library, kSixNetPrinter);
    ASSERT_EQ(net.call.result, kOk);
    std::vector<Ink> inks = kFullSixInks;
    inks[5].genuine = 0;
    EXPECT_BYTES(net.icStatus, IcStatusArray(inks));
    EXPECT_BYTES(net.call.record, net.Out(1, kNo1F, 4).Get());

    // The plain driver: no chip table, the German resource module.
    Sim("local", {"set logocheck 0x01"});
    InkStatusCall plain(288, 0);
    plain.Run(s_library, kPlainPrinter);
    ASSERT_EQ(plain.call.result, kOk);
    EXPECT_BYTES(plain.call.record, plain.Out(1, kNo1F, 0).Get());
    EXPECT_BYTES(plain.icStatus, IcStatusArray({{L"Plain Black", kBK, 100, 0, 0, 0xFF},
                                                {L"", kCY, 100, 0, 1, 0xFF},
                                                {L"", kLC, 100, 0, 1, 0xFF},
                                                {L"", kMA, 100, 0, 1, 0xFF},
                                                {L"", kLM, 100, 0, 1, 0xFF},
                                                {L"", kYE, 100, 0, 1, 0xFF}}));
}

TEST_F(InkQueryTest, InkStatusFailuresOfThePrinter)
{
    struct Case {
        const char* what;
        std::vector<std::string> sim;
        const wchar_t* printer;
        int result;
    } cases[] = {
        {"five inks", {"inks BK CY LC MA LM"}, kSixPrinter, kNoStatus},
        {"a busy printer", {"fault busy status"}, kSixPrinter, kNoStatus},
        {"no state field", {"set state none"}, kSixPrinter, kNoStatus},
        {"switched off", {"power off"}, kSixPrinter, kNoChannel},
        {"another model", {}, kOtherPrinter, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sim("local", c.sim);
        InkStatusCall call(288, 4);
        call.Run(s_library, c.printer);
        EXPECT_EQ(call.call.result, c.result);
        EXPECT_BYTES(call.call.record, call.in.Get());
        EXPECT_EQ(call.icStatus, Bytes(6 * kIcStatus, kFill));
        ASSERT_TRUE(s_printers.Reset());
    }
}

TEST_F(InkQueryTest, LiveQueriesRefuseWhileAnotherUsesTheLibrary)
{
    {
        // Another program's query holds the use lock.
        const HANDLE held = ::CreateMutexW(nullptr, FALSE, L"VIGPIC_MUTEX_BDAPI");
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(InkStatusCall(288, 4).Run(s_library, kSixPrinter).call.result, kBusy);
        EXPECT_EQ(InkStatusExCall(552).Run(s_library, kSixPrinter).call.result, kBusy);
        ::CloseHandle(held);
    }
    // A second query of this process while the first waits for a slow printer (within the
    // library's time-out of 1.5 s).
    Sim("local", {"fault slow 1000 status once"});
    std::atomic<int> first{1};
    std::thread running([&] { first = InkStatusCall(288, 4).Run(s_library, kSixPrinter).call.result; });
    ::Sleep(700);
    EXPECT_EQ(InkStatusCall(288, 4).Run(s_library, kSixPrinter).call.result, kBusy);
    running.join();
    EXPECT_EQ(first.load(), kOk);
    EXPECT_EQ(InkStatusCall(288, 4).Run(s_library, kSixPrinter).call.result, kOk) << "the lock is free again";
}

TEST_F(InkQueryTest, InkStatusExReadsAndJudgesEachChip)
{
    Sim("local", {// The example reply: II:01;PDY:08;PDM:0A;IC1:0123;LOG:ABC; and the end byte.
                  "chip 1 ic1 0x123", "chip 1 ic2 none", "chip 1 ik1 none", "chip 1 ik2 none", "chip 1 year 8",
                  "chip 1 month 0x0A", "chip 1 logo ABC",
                  // Not the maker's logo.
                  "chip 2 logo OTHER",
                  // Format version 0: never judged by its logo.
                  "chip 3 version 0", "chip 3 logo OTHER",
                  // The maker's other logo.
                  "chip 4 logo \"NORVA CORP\"",
                  // A chip that answers no data: passed over on a direct connection.
                  "chip 5 answer error",
                  // Chip codes of the chip table's BLACK01.
                  "chip 6 ic1 0x123", "chip 6 ic2 0", "chip 6 year 0x19", "chip 6 month 12"});
    InkStatusExCall c(552);
    c.Run(s_library, kSixPrinter);
    ASSERT_EQ(c.call.result, kOk);
    EXPECT_EQ(c.call.size, kInkStatusEx);
    EXPECT_BYTES(c.call.record, c.Out(5).Get());
    EXPECT_BYTES(c.icStatusEx, IcStatusExArray({{0, L"ABC", L"", kBK, 0x08, 0x0A},
                                                {0, L"OTHER", L"PX-S100 Cyan", kCY, 0x18, 0x03},
                                                {1, L"OTHER", L"PX-S100 Light Cyan ", kLC, 0x18, 0x03},
                                                {1, L"NORVA CORP", L"Magenta", kMA, 0x18, 0x03},
                                                {1, L"", L"", kLM, 0xFF, 0xFF},
                                                {1, L"NORVA", L"Old Black", kYE, 0x19, 0x0C}}));
}

TEST_F(InkQueryTest, InkStatusExTakesOnlyRepliesThatEndWell)
{
    Sim("local", {"chip 1 tag ii", "chip 2 tag IX", "chip 3 end none", "chip 4 end 0xFF",
                  // BLACK02 is missing from the chip table, so BLACK03 is never read.
                  "chip 5 ic1 9", "chip 5 ic2 9", "chip 6 logo norva"});
    InkStatusExCall c(552);
    c.Run(s_library, kSixPrinter);
    ASSERT_EQ(c.call.result, kOk);
    EXPECT_BYTES(c.call.record, c.Out(4).Get());
    EXPECT_BYTES(c.icStatusEx, IcStatusExArray({{1, L"NORVA", L"PX-S100 Black", kBK, 0x18, 0x03},
                                                {1, L"", L"", kCY, 0xFF, 0xFF},
                                                {1, L"", L"", kLC, 0xFF, 0xFF},
                                                {1, L"NORVA", L"Magenta", kMA, 0x18, 0x03},
                                                {1, L"NORVA", L"", kLM, 0x18, 0x03},
                                                {0, L"norva", L"Yellow", kYE, 0x18, 0x03}}));
}

TEST_F(InkQueryTest, InkStatusExOverTheNetworkAsksAPrintServerAgain)
{
    Sim("net", {"chip 2 logo OTHER"});
    InkStatusExCall c(552);
    c.Run(s_library, kSixNetPrinter);
    ASSERT_EQ(c.call.result, kOk);
    EXPECT_BYTES(c.call.record, c.Out(6).Get());
    EXPECT_BYTES(c.icStatusEx, IcStatusExArray({{1, L"NORVA", L"PX-S100 Black", kBK, 0x18, 0x03},
                                                {0, L"OTHER", L"PX-S100 Cyan", kCY, 0x18, 0x03},
                                                {1, L"NORVA", L"PX-S100 Light Cyan ", kLC, 0x18, 0x03},
                                                {1, L"NORVA", L"Magenta", kMA, 0x18, 0x03},
                                                {1, L"NORVA", L"Light Magenta", kLM, 0x18, 0x03},
                                                {1, L"NORVA", L"Yellow", kYE, 0x18, 0x03}}));
    EXPECT_NE(s_printers.Log().find("snmp D4 GetRequest: ii slot 6"), std::string::npos);

    // A print server whose replies for one position never parse: the third request ends the check.
    Sim("net", {"chip 3 tag IX"});
    const std::size_t before = s_printers.Log().size();
    InkStatusExCall failing(552);
    failing.Run(s_library, kSixNetPrinter);
    EXPECT_EQ(failing.call.result, kChipUnreadable);
    EXPECT_BYTES(failing.call.record, failing.in.Get());
    const std::string log = s_printers.Log().substr(before);
    std::size_t requests = 0;
    for (std::size_t at = log.find("ii slot 3"); at != std::string::npos; at = log.find("ii slot 3", at + 1))
        ++requests;
    EXPECT_EQ(requests, 3u);
}

TEST_F(InkQueryTest, InkStatusExFailures)
{
    struct Case {
        const char* what;
        std::vector<std::string> sim;
        const wchar_t* printer;
        int result;
    } cases[] = {
        {"five inks", {"inks BK CY LC MA LM"}, kSixPrinter, kNoStatus},
        {"a chip that answers nothing", {"chip 4 answer none"}, kSixPrinter, kCommandFailed},
        {"no command channel", {"channel remove 0x10000005"}, kSixPrinter, kNoChannel},
        {"another model", {}, kOtherPrinter, kOtherModel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sim("local", c.sim);
        InkStatusExCall call(552);
        call.Run(s_library, c.printer);
        EXPECT_EQ(call.call.result, c.result);
        EXPECT_BYTES(call.call.record, call.in.Get());
        EXPECT_EQ(call.icStatusEx, Bytes(6 * kIcStatusEx, kFill));
        ASSERT_TRUE(s_printers.Reset());
    }
}

TEST_F(InkQueryTest, InkStatusExSizesAreAskedForAndWrittenBack)
{
    InkStatusExCall small(551);
    small.Run(s_library, kSixPrinter);
    EXPECT_EQ(small.call.result, kTooSmall);
    EXPECT_EQ(small.call.size, kInkStatusEx);
    Record fixed = small.in;
    fixed.U32(kCbIcStatusEx, 552);
    EXPECT_BYTES(small.call.record, fixed.Get());

    InkStatusExCall smallRecord(552);
    smallRecord.Run(s_library, kSixPrinter, kInkStatusEx - 1);
    EXPECT_EQ(smallRecord.call.result, kTooSmall);
    EXPECT_EQ(smallRecord.call.size, kInkStatusEx);
    EXPECT_BYTES(smallRecord.call.record, smallRecord.in.Get());

    EXPECT_EQ(Call(s_library.inkStatusEx, kSixPrinter, kInkStatusEx, 0).result, kNull);
    const LevelCall nullSmall = Call(s_library.inkStatusEx, kSixPrinter, 1, 0);
    EXPECT_EQ(nullSmall.result, kTooSmall);
    EXPECT_EQ(nullSmall.size, kInkStatusEx);

    InkStatusExCall noArray(552, false);
    noArray.Run(s_library, kSixPrinter);
    EXPECT_EQ(noArray.call.result, kNull);
    EXPECT_BYTES(noArray.call.record, noArray.in.Get());
}

TEST_F(InkQueryTest, InkStatusExOfThePlainPrinterWithoutChipTable)
{
    InkStatusExCall c(552);
    c.Run(s_library, kPlainPrinter);
    ASSERT_EQ(c.call.result, kOk);
    EXPECT_BYTES(c.call.record, c.Out(6).Get());
    EXPECT_BYTES(c.icStatusEx, IcStatusExArray({{1, L"NORVA", L"", kBK, 0x18, 0x03},
                                                {1, L"NORVA", L"", kCY, 0x18, 0x03},
                                                {1, L"NORVA", L"", kLC, 0x18, 0x03},
                                                {1, L"NORVA", L"", kMA, 0x18, 0x03},
                                                {1, L"NORVA", L"", kLM, 0x18, 0x03},
                                                {1, L"NORVA", L"", kYE, 0x18, 0x03}}));
}

} // namespace
} // namespace inktest
