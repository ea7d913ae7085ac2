// The progress meter's byte-only rules: reading the interface's items into the job record, which
// wait reason comes first, which cleared reasons are acknowledged, and when pause and resume go
// out, and when a job's interface is the print server's.

#include "progress/portable/JobCommandRule.h"
#include "progress/portable/JobItems.h"
#include "progress/portable/RemoteInterfaceChoice.h"
#include "progress/portable/WaitReasons.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

using vig::JobCommandStep;

// Feeds hand-built bytes and bit masks to the progress meter's rules and compares the answers with
// fixed values. The item tests cover how raw printer bytes become record fields; the others cover
// decisions made from plain numbers and names, with no printer or window involved. TextItem builds
// the raw text items, low byte first and padded with zeros.
std::array<std::uint8_t, vig::kItemTextBytes> TextItem(const std::u16string& text)
{
    std::array<std::uint8_t, vig::kItemTextBytes> item{};
    // A text too long for the item is cut without a terminator, which the test of the 65-unit text
    // relies on.
    for (std::size_t i = 0; i < text.size() && 2 * i + 1 < item.size(); ++i) {
        item[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
        item[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    return item;
}

TEST(JobItems, TextIsCutToTheRecordFieldAndAlwaysEnds)
{
    char16_t field[vig::kJobTextUnits];
    // Filling with a visible character first shows whether the copy clears the tail or leaves old
    // content behind.
    std::fill(std::begin(field), std::end(field), u'#');

    vig::CopyItemText(TextItem(u"Report.pdf"), field);
    EXPECT_EQ(std::u16string(field), u"Report.pdf");
    EXPECT_EQ(field[vig::kJobTextUnits - 1], 0) << "the rest of the field is cleared";

    // The item holds 65 units with no terminator: the field keeps 63 and its zero.
    vig::CopyItemText(TextItem(std::u16string(65, u'x')), field);
    EXPECT_EQ(std::u16string(field), std::u16string(63, u'x'));

    // Bytes after the first zero unit are not the text.
    auto item = TextItem(u"ab");
    // Byte 8 is the low half of unit 4. Units 2 and 3 are zero, so the text has already ended
    // before it.
    item[8] = 'z';
    vig::CopyItemText(item, field);
    EXPECT_EQ(std::u16string(field), u"ab");
}

TEST(JobItems, NumbersAreLittleEndian)
{
    const std::array<std::uint8_t, 4> dword = {0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(vig::ItemDword(dword), 0x12345678u);

    // The second pair, 0x02 then 0x01, gives 0x0102; equal bytes would not reveal a swapped order.
    const std::array<std::uint8_t, 6> paper = {1, 0, 0x02, 0x01, 0xFF, 0xFF};
    std::uint16_t ids[3] = {};
    vig::ReadPaperIds(paper, ids);
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], 0x0102);
    EXPECT_EQ(ids[2], 0xFFFF);
}

TEST(JobItems, HostInfoAndInkSet)
{
    std::array<std::uint8_t, vig::kItemHostInfoBytes> host{};
    // Byte 0 is the name's length, byte 1 its type, and the name starts at byte 2.
    host[0] = 9;
    host[1] = 2;
    const std::string name = "HOST-PC01";
    std::copy(name.begin(), name.end(), host.begin() + 2);
    vig::JobHostInfo info{};
    vig::ReadHostInfo(host, info);
    EXPECT_EQ(info.bNameLength, 9);
    EXPECT_EQ(info.bNameType, 2);
    // The string is built with an explicit length of 9, so the check does not depend on a
    // terminator.
    EXPECT_EQ(std::string(info.szJobName, 9), name);

    // A count beyond the 31 codes is passed on as the printer said it; the codes stop at 31.
    std::array<std::uint8_t, vig::kItemInkSetBytes> ink{};
    ink[0] = 0xFF;
    ink[2] = 0x11;
    // Codes start at byte 2 with two bytes each, so code 30, the last, sits at 2 + 2 * 30 = 62 and
    // reads as 0x0131.
    ink[62] = 0x31;
    ink[63] = 0x01;
    const vig::InkSetIdentity identity = vig::ReadInkSet(ink);
    EXPECT_EQ(identity.wCount, 0xFF);
    EXPECT_EQ(identity.wCodes[0], 0x11);
    EXPECT_EQ(identity.wCodes[30], 0x0131);
}

TEST(WaitReasons, TheFixedOrderThenTheLowestBit)
{
    // The order is not simply the lowest bit: 0x8000 comes before 0x2, and 0x400 before both 0x2
    // and 0x4. The lowest bit decides only among bits the order does not name, as 0x800 before
    // 0x1000.
    const struct {
        std::uint32_t bits;
        std::uint32_t first;
    } cases[] = {
        {0, 0},
        {0x2 | 0x8000, 0x8000},
        {0x4 | 0x4000 | 0x1, 0x1},
        {0x4000 | 0x8000, 0x4000},
        {0x40 | 0x80 | 0x100, 0x40},
        {0x20 | 0x20000, 0x20},
        {0x10 | 0x200 | 0x8, 0x10},
        {0x400 | 0x2 | 0x4, 0x400},
        {0x2000 | 0x4, 0x4},
        {0x2000, 0x2000},
        // Bits outside the order: the lowest.
        {0x1000 | 0x800, 0x800},
        {0x80000000, 0x80000000},
        {0x40000 | 0x2000, 0x2000},
    };
    for (const auto& c : cases) EXPECT_EQ(vig::SelectWaitReason(c.bits), c.first) << std::hex << c.bits;
}

TEST(WaitReasons, TheStatusWindowMaskAcknowledgesAllButItsDialogs)
{
    EXPECT_EQ(vig::kStatusWindowAutoClear & 0x2, 0x2u);
    // 0x8000 must stay out of the mask, so this reason is not acknowledged automatically.
    EXPECT_EQ(vig::kStatusWindowAutoClear & 0x8000, 0u);
    EXPECT_EQ(vig::kStatusWindowAutoClear & 0x80000000, 0x80000000u);
}

TEST(WaitReasons, ClearedBitsAreAcknowledgedExceptALone0x20Or0x20000)
{
    // The answer is the bits set before and no longer set now: 0x4002 turning into 0x2 gives
    // 0x4000. 0x20 or 0x20000 disappearing alone gives 0, but together with another bit it is
    // included, as in 0x20 | 0x40 giving 0x60.
    const struct {
        std::uint32_t before, now, acknowledged;
    } cases[] = {
        {0x4000, 0, 0x4000},
        {0x4000 | 0x2, 0x2, 0x4000},
        {0x20, 0, 0},
        {0x20000, 0, 0},
        {0x20 | 0x40, 0, 0x60},
        {0x20 | 0x20000, 0, 0x20020},
        {0x4, 0x4, 0},
        // A bit the window sets is not one that disappeared.
        {0x4, 0x4 | 0x8, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vig::WaitBitsToAcknowledge(c.before, c.now), c.acknowledged) << std::hex << c.before << " " << c.now;
}

TEST(JobCommandRule, PauseAndResumeFollowTheJobStatus)
{
    // A command goes out only if it would change the state: pause when not paused, resume when
    // paused. Otherwise the step is NotSent. The fixed status is decided first and gives
    // DoneNothing whether or not the job is paused.
    const struct {
        std::uint32_t command, status;
        JobCommandStep step;
    } cases[] = {
        {vig::NVM_COMMAND_PAUSE, 0, JobCommandStep::Send},
        {vig::NVM_COMMAND_PAUSE, vig::kJobStatusPaused, JobCommandStep::NotSent},
        {vig::NVM_COMMAND_PAUSE, vig::kJobStatusFixed, JobCommandStep::DoneNothing},
        {vig::NVM_COMMAND_PAUSE, vig::kJobStatusFixed | vig::kJobStatusPaused, JobCommandStep::DoneNothing},
        {vig::NVM_COMMAND_RESUME, vig::kJobStatusPaused, JobCommandStep::Send},
        {vig::NVM_COMMAND_RESUME, 0, JobCommandStep::NotSent},
        {vig::NVM_COMMAND_RESUME, vig::kJobStatusFixed | vig::kJobStatusPaused, JobCommandStep::DoneNothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vig::DecidePauseResume(c.command, c.status), c.step) << c.command << " " << c.status;
}

TEST(RemoteInterfaceChoice, OnlyASharedPrintersEmfJobOnTheServer)
{
    // Major version 5 gives the server without despooling, while 6 gives it up and 10 needs
    // despooling to be on. The last four names fail even with everything else in place: no leading
    // double backslash, no share after the server, or an empty server name.
    const struct {
        std::u16string printer;
        bool emf;
        unsigned major;
        bool despooling;
        std::u16string server;
    } cases[] = {
        {u"\\\\PRINTSRV\\Office", true, 5, false, u"PRINTSRV"},
        {u"\\\\PRINTSRV\\Office", true, 6, false, u""},
        {u"\\\\PRINTSRV\\Office", true, 10, true, u"PRINTSRV"},
        {u"\\\\PRINTSRV\\Office", false, 5, true, u""},
        {u"NORVA PX-S100", true, 5, true, u""},
        {u"\\\\PRINTSRV", true, 5, true, u""},
        {u"\\\\\\Office", true, 5, true, u""},
        {u"\\\\", true, 5, true, u""},
    };
    for (const auto& c : cases) {
        // Fresh facts for each case, so nothing carries over from the one before.
        vig::RemoteInterfaceFacts facts;
        facts.printerName = c.printer;
        facts.emfJob = c.emf;
        facts.osMajorVersion = c.major;
        facts.emfDespooling = c.despooling;
        EXPECT_EQ(vig::RemoteInterfaceServer(facts), c.server)
            << std::string(c.printer.begin(), c.printer.end()) << " " << c.major;
    }
}

} // namespace
