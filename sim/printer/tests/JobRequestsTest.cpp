/*
 * Checks the job requests byte by byte, and what they do to a printer's job list. The first tests
 * cover the coding of a request and the table of items; the fixture then encodes requests, passes
 * them to HandleJobRequest on one printer, and compares outcome, payload and the events noted on
 * the job. Jobs are prepared through the job functions and by writing their fields, not with
 * command lines. The last test goes through the general HandleRequest with faults.
 */
#include "server/JobRequests.h"

#include <gtest/gtest.h>

namespace vigsim::printer {
namespace {

using V = std::vector<std::uint8_t>;
using wire::JobAction;
using wire::Le32;
using wire::Outcome;

// Builds the expected form of a text item: 130 bytes holding 65 UTF-16 units with the low byte
// first, zeros after the text. The é, U+00E9, becomes E9 00. The text must not be longer than 65
// units, since the bytes are written by index.
V Text(std::u16string_view text)
{
    V bytes(130, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    return bytes;
}

TEST(JobWire, RequestsRoundTrip)
{
    const wire::JobRequest request{JobAction::Set, 0x1001, 203, {4, 0, 0, 0}};
    const V payload = wire::EncodeJobRequest(request);
    // Layout: one byte of action, four of job, four of item, then the value. Numbers have the low
    // byte first, so 0x1001 becomes 01 10 00 00.
    EXPECT_EQ(payload, (V{6, 0x01, 0x10, 0, 0, 203, 0, 0, 0, 4, 0, 0, 0}));
    const std::optional<wire::JobRequest> back = wire::DecodeJobRequest(payload);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->action, JobAction::Set);
    EXPECT_EQ(back->job, 0x1001u);
    EXPECT_EQ(back->item, 203u);
    EXPECT_EQ(back->value, (V{4, 0, 0, 0}));
    // The part before the value is 1 + 4 + 4 = 9 bytes, so eight are too few. The two cases below
    // have the full nine and fail on the action alone.
    EXPECT_FALSE(wire::DecodeJobRequest(V{1, 0, 0, 0, 0, 0, 0, 0}));    // short
    EXPECT_FALSE(wire::DecodeJobRequest(V{0, 0, 0, 0, 0, 0, 0, 0, 0})); // action 0
    EXPECT_FALSE(wire::DecodeJobRequest(V{9, 0, 0, 0, 0, 0, 0, 0, 0})); // action 9
}

TEST(JobWire, ItemSizesAndDirections)
{
    struct Row {
        std::uint32_t item;
        std::uint32_t size;
        bool get;
        bool set;
    };
    // The sizes follow from the contents: 34 is a length byte, a type byte and 32 bytes of name;
    // 64 is a two-byte count and 31 codes of two bytes; 6 is three paper IDs; 8 is two 32-bit
    // numbers. Item 203 is the one that can be both read and set.
    const Row rows[] = {{3, 4, true, false},    {4, 34, true, false},   {21, 6, true, false},   {22, 64, true, false},
                        {23, 130, true, false}, {24, 130, true, false}, {25, 130, true, false}, {26, 130, true, false},
                        {101, 4, true, false},  {102, 8, true, false},  {103, 8, true, false},  {104, 4, true, false},
                        {201, 4, false, true},  {202, 4, false, true},  {203, 4, true, true}};
    for (const Row& row : rows) {
        const std::optional<wire::ItemRule> rule = wire::FindItem(row.item);
        ASSERT_TRUE(rule) << row.item;
        EXPECT_EQ(rule->size, row.size) << row.item;
        EXPECT_EQ(rule->get, row.get) << row.item;
        EXPECT_EQ(rule->set, row.set) << row.item;
    }
    // Mostly the neighbours of the known groups, such as 5 and 20 between 4 and 21, so a range
    // check that is off by one shows up.
    for (const std::uint32_t unknown : {0u, 1u, 2u, 5u, 20u, 27u, 100u, 105u, 200u, 204u, 0xFFFFFFFFu})
        EXPECT_FALSE(wire::FindItem(unknown)) << unknown;
}

class JobRequestsTest : public testing::Test {
protected:
    // Sends the request as encoded bytes, so each call also passes through decoding. The defaults
    // let actions that need no job, item or value leave them out.
    Answer Ask(JobAction action, std::uint32_t job = 0, std::uint32_t item = 0, V value = {},
               FaultKind fault = FaultKind::None)
    {
        return HandleJobRequest(m_printer, wire::EncodeJobRequest({action, job, item, std::move(value)}), fault);
    }
    // For reads that must succeed; the log text explains a failure. Where another outcome is
    // expected, the tests call Ask themselves.
    V Get(std::uint32_t job, std::uint32_t item)
    {
        const Answer answer = Ask(JobAction::Get, job, item);
        EXPECT_EQ(answer.outcome, Outcome::Ok) << answer.log;
        return answer.payload;
    }
    // Sends four bytes, low byte first. Values of another length have to go through Ask.
    Outcome Set(std::uint32_t job, std::uint32_t item, std::uint32_t value)
    {
        return Ask(JobAction::Set, job, item, Le32(value)).outcome;
    }
    // Returns the interface's own number, not the spooler ID passed in. It is read before AddJob,
    // because nextNumber is the number the new job will receive and moves on once the job is
    // added.
    std::uint32_t Start(std::uint32_t spoolerId)
    {
        const std::uint32_t number = m_printer.jobs.nextNumber;
        std::string error;
        EXPECT_TRUE(AddJob(m_printer.jobs, NewJob(m_printer.jobs, spoolerId, {1, 3, 4, 5}), error));
        return number;
    }
    // Finds ended jobs too, which the tests use to look at their state and events. The number must
    // exist, as the pointer is dereferenced unchecked.
    PrintJob& Job(std::uint32_t number) { return *FindJob(m_printer.jobs, number); }

    // GoogleTest makes a new fixture object for each test, so each starts with a printer that has
    // no jobs.
    SimPrinter m_printer = MakePrinter("local", 9101, false);
};

TEST_F(JobRequestsTest, FindsJobsBySpoolerIdOnly)
{
    // An unknown spooler ID is answered with Nothing, while the count and the current job are
    // answered with the number 0.
    EXPECT_EQ(Ask(JobAction::Find, 7).outcome, Outcome::Nothing);
    EXPECT_EQ(Ask(JobAction::Unfinished).payload, Le32(0));
    EXPECT_EQ(Ask(JobAction::Current).payload, Le32(0));
    const std::uint32_t first = Start(7);
    const std::uint32_t second = Start(8);
    const Answer found = Ask(JobAction::Find, 8);
    EXPECT_EQ(found.outcome, Outcome::Ok);
    EXPECT_EQ(found.payload, Le32(second));
    // The interface's own number is no spooler ID.
    EXPECT_EQ(Ask(JobAction::Find, first).outcome, Outcome::Nothing);
    EXPECT_EQ(Ask(JobAction::Unfinished).payload, Le32(2));
    EXPECT_EQ(Ask(JobAction::Current).payload, Le32(first));
    EXPECT_EQ(Ask(JobAction::Running, second).payload, Le32(1)); // waiting counts as running
    EXPECT_EQ(Ask(JobAction::Running, 7).payload, Le32(0));      // a spooler ID
    // Ends the job through the list directly; the waiting one must then become the current job.
    EndJob(m_printer.jobs, first, JobState::Finished, "finished");
    EXPECT_EQ(Ask(JobAction::Running, first).payload, Le32(0));
    EXPECT_EQ(Ask(JobAction::Current).payload, Le32(second));
    EXPECT_EQ(Ask(JobAction::Find, 7).outcome, Outcome::Nothing); // ended jobs are not found
}

TEST_F(JobRequestsTest, EveryItemByteForByte)
{
    // The four bytes of this ID all differ, so a wrong byte order cannot go unnoticed. Most values
    // below are chosen the same way.
    const std::uint32_t job = Start(0x01020304);
    PrintJob& j = Job(job);
    j.document = "Caf\xC3\xA9.pdf";
    j.paperIds = {0x0102, 0x0304, 0x0506};
    j.paperTexts = {"Tray 2", "Photo", "10x15"};
    j.total = 20;
    j.done = 5;
    j.sheets = 10;
    j.statusBits = kJobCannotPause;
    j.waitBits = 0x4004;
    j.hostNameType = 2;
    j.inkSet = {0x11, 0x2233};

    EXPECT_EQ(Get(job, 3), Le32(0x01020304));
    // 12 is the length of "JOB 16909060", where 16909060 is 0x01020304 in decimal, and 2 is the
    // type set above. Zeros fill the item up to its 34 bytes.
    V host{12, 2};
    const std::string name = "JOB 16909060"; // the default host name: "JOB " and the spooler ID
    host.insert(host.end(), name.begin(), name.end());
    host.resize(34, 0);
    EXPECT_EQ(Get(job, 4), host);
    EXPECT_EQ(Get(job, 21), (V{0x02, 0x01, 0x04, 0x03, 0x06, 0x05}));
    // The count 2 comes first, then the codes: 0x0011 as 11 00 and 0x2233 as 33 22. Unused places
    // stay zero.
    V inkSet{2, 0, 0x11, 0, 0x33, 0x22};
    inkSet.resize(64, 0);
    EXPECT_EQ(Get(job, 22), inkSet);
    EXPECT_EQ(Get(job, 23), Text(u"Caf\u00E9.pdf"));
    EXPECT_EQ(Get(job, 24), Text(u"Tray 2"));
    EXPECT_EQ(Get(job, 25), Text(u"Photo"));
    EXPECT_EQ(Get(job, 26), Text(u"10x15"));
    EXPECT_EQ(Get(job, 101), Le32(kJobCannotPause));
    // Sheets done, then sheets in all. 20 pages on 10 sheets are two pages a sheet, so 5 pages
    // make 2 full sheets; the half-printed third is not counted.
    EXPECT_EQ(Get(job, 102), (V{2, 0, 0, 0, 10, 0, 0, 0}));
    EXPECT_EQ(Get(job, 103), (V{5, 0, 0, 0, 20, 0, 0, 0}));
    EXPECT_EQ(Ask(JobAction::Get, job, 104).outcome, Outcome::Nothing); // no speed: not known
    j.pagesPerMinute = 60;
    // 15 pages are left, and at 60 a minute that takes 15 seconds.
    EXPECT_EQ(Get(job, 104), Le32(15));
    EXPECT_EQ(Get(job, 203), Le32(0x4004));
    // Set-only and unknown items, and unknown jobs.
    for (const std::uint32_t item : {201u, 202u, 0u, 27u, 105u})
        EXPECT_EQ(Ask(JobAction::Get, job, item).outcome, Outcome::Nothing) << item;
    // This is the spooler ID; a get wants the interface's number and must not accept the other.
    EXPECT_EQ(Ask(JobAction::Get, 0x01020304, 3).outcome, Outcome::Nothing);
}

TEST_F(JobRequestsTest, PauseResumeAndTheJobThatCannotPause)
{
    const std::uint32_t job = Start(1);
    EXPECT_EQ(Set(job, 201, kCommandResume), Outcome::Ok); // not paused: ignored, noted
    EXPECT_EQ(Job(job).statusBits, 0u);
    EXPECT_EQ(Set(job, 201, kCommandPause), Outcome::Ok);
    EXPECT_EQ(Get(job, 101), Le32(kJobPaused));
    EXPECT_EQ(Set(job, 201, kCommandResume), Outcome::Ok);
    EXPECT_EQ(Get(job, 101), Le32(0));
    Job(job).statusBits = kJobCannotPause;
    EXPECT_EQ(Set(job, 201, kCommandPause), Outcome::Ok);
    EXPECT_EQ(Job(job).statusBits, kJobCannotPause);
    // Both bits are written directly, since a pause request cannot bring a job into this state.
    // Even then the resume has to be ignored.
    Job(job).statusBits = kJobCannotPause | kJobPaused;
    EXPECT_EQ(Set(job, 201, kCommandResume), Outcome::Ok);
    EXPECT_EQ(Job(job).statusBits, kJobCannotPause | kJobPaused);
    // Ignored commands are answered with Ok like those that take effect, so only these notes tell
    // them apart.
    const std::deque<std::string> expected{"command 2 (resume) ignored: the job is not paused", "command 1 (pause)",
                                           "command 2 (resume)",
                                           "command 1 (pause) ignored: the job cannot be paused (status 0x8)",
                                           "command 2 (resume) ignored: the job cannot be paused (status 0x8)"};
    EXPECT_EQ(Job(job).events, expected);
}

TEST_F(JobRequestsTest, DeleteTakesTheReasonSentBefore)
{
    const std::uint32_t first = Start(1);
    const std::uint32_t second = Start(2);
    // Item 202 only stores the reason; item 201 with the delete command then uses it. In the other
    // order the job would have ended first, and an ended job takes no more sets.
    EXPECT_EQ(Set(first, 202, 0x10000), Outcome::Ok);
    EXPECT_EQ(Set(first, 201, kCommandDelete), Outcome::Ok);
    EXPECT_EQ(Job(first).state, JobState::Deleted);
    EXPECT_EQ(Job(first).events.back(), "command 3 (delete), reason 0x00010000");
    EXPECT_EQ(Ask(JobAction::Current).payload, Le32(second));
    // The reason belongs to the job it was sent for: the second job is deleted without one and
    // must not show 0x00010000.
    EXPECT_EQ(Set(second, 201, kCommandDelete), Outcome::Ok);
    EXPECT_EQ(Job(second).events.back(), "command 3 (delete), reason none");
    // An ended job takes nothing more, but its items can still be read.
    EXPECT_EQ(Set(first, 201, kCommandPause), Outcome::Nothing);
    EXPECT_EQ(Get(first, 3), Le32(1));
    EXPECT_EQ(Ask(JobAction::EndProgress, first).outcome, Outcome::Ok);
}

TEST_F(JobRequestsTest, QuietAndUnknownCommands)
{
    const std::uint32_t job = Start(1);
    for (std::uint32_t command = kFirstQuietCommand; command <= kLastQuietCommand; ++command)
        EXPECT_EQ(Set(job, 201, command), Outcome::Ok) << command;
    EXPECT_EQ(Job(job).events.back(), "command 15 (taken, no effect)");
    EXPECT_EQ(Job(job).state, JobState::Printing);
    // 4, 9 and 16 lie outside the quiet range and are no known commands. Unlike the other refused
    // sets, these still leave an event, with the number written as unsigned.
    for (const std::uint32_t command : {0u, 4u, 9u, 16u, 0xFFFFFFFFu})
        EXPECT_EQ(Set(job, 201, command), Outcome::BadRequest) << command;
    EXPECT_EQ(Job(job).events.back(), "command 4294967295 refused: unknown command");
}

TEST_F(JobRequestsTest, AcknowledgingWaitReasons)
{
    const std::uint32_t job = Start(1);
    Job(job).waitBits = 0x4 | 0x100 | 0x4000;
    // Pending is 0x4104. Clearing 0x100 leaves 0x4004, while bit 0x2 was not pending and changes
    // nothing there. Both bits are still recorded as acknowledged, 0x102.
    EXPECT_EQ(Set(job, 203, 0x100 | 0x2), Outcome::Ok);
    EXPECT_EQ(Get(job, 203), Le32(0x4004));
    EXPECT_EQ(Job(job).acknowledgedBits, 0x102u);
    EXPECT_EQ(Job(job).events.back(), "acknowledged wait 0x00000102, pending now 0x00004004");
}

TEST_F(JobRequestsTest, RefusedSets)
{
    const std::uint32_t job = Start(1);
    // Items that can only be read and items that do not exist are refused alike. A get of an item
    // that cannot be read is answered with Nothing instead.
    for (const std::uint32_t item : {3u, 4u, 21u, 101u, 103u, 104u, 0u, 999u})
        EXPECT_EQ(Set(job, item, 1), Outcome::BadRequest) << item;
    // The value must be exactly four bytes: three, five and none are refused.
    EXPECT_EQ(Ask(JobAction::Set, job, 203, V{1, 0, 0}).outcome, Outcome::BadRequest);
    EXPECT_EQ(Ask(JobAction::Set, job, 203, V{1, 0, 0, 0, 0}).outcome, Outcome::BadRequest);
    EXPECT_EQ(Ask(JobAction::Set, job, 203).outcome, Outcome::BadRequest);
    // Item and value are fine here and only the job is missing, hence Nothing and not BadRequest.
    EXPECT_EQ(Set(0x9999, 203, 1), Outcome::Nothing);
    // Only a set carries a value.
    EXPECT_EQ(Ask(JobAction::Get, job, 3, V{0}).outcome, Outcome::BadRequest);
    EXPECT_EQ(Ask(JobAction::Current, 0, 0, V{0}).outcome, Outcome::BadRequest);
    // Covers all the attempts above at once: a refused set leaves no trace on the job.
    EXPECT_TRUE(Job(job).events.empty());
}

TEST_F(JobRequestsTest, ProgressStartAndEndAreNoted)
{
    const std::uint32_t job = Start(1);
    EXPECT_EQ(Ask(JobAction::StartProgress, job).outcome, Outcome::Ok);
    EXPECT_EQ(Ask(JobAction::EndProgress, job).outcome, Outcome::Ok);
    EXPECT_EQ(Ask(JobAction::StartProgress, 0x7777).outcome, Outcome::Nothing);
    EXPECT_EQ(Job(job).events, (std::deque<std::string>{"start progress", "end progress"}));
}

TEST_F(JobRequestsTest, ThroughTheRequestHandlerWithFaults)
{
    const std::uint32_t job = Start(5);
    Session session;
    // A fixed seed makes the junk reply the same in each run, so the comparison below cannot fail
    // by chance.
    std::mt19937 random(1);
    // Repeats the same valid Find for spooler ID 5, so differences between the answers come from
    // the fault alone.
    const auto ask = [&](FaultKind fault) {
        return HandleRequest(m_printer, session, static_cast<std::uint8_t>(wire::Op::Job),
                             wire::EncodeJobRequest({JobAction::Find, 5, 0, {}}), fault, random);
    };
    EXPECT_EQ(ask(FaultKind::None).payload, Le32(job));
    EXPECT_EQ(ask(FaultKind::Empty).outcome, Outcome::Nothing);
    EXPECT_EQ(ask(FaultKind::Busy).outcome, Outcome::Busy);
    // The broken reply still reports Ok; only the payload is wrong, so a client cannot tell from
    // the outcome.
    const Answer junk = ask(FaultKind::BadReply);
    EXPECT_EQ(junk.outcome, Outcome::Ok);
    EXPECT_NE(junk.payload, Le32(job));
    // No channel is needed; a payload that is no job request is refused.
    EXPECT_EQ(
        HandleRequest(m_printer, session, static_cast<std::uint8_t>(wire::Op::Job), V{1, 2}, FaultKind::None, random)
            .outcome,
        Outcome::BadRequest);
}

} // namespace
} // namespace vigsim::printer
