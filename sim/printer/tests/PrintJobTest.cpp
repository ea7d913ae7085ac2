/*
 * Covers print jobs from numbering and queueing to progress over time, their text encoding and
 * their effect on the status a printer reports. A job is built by NewJob, adjusted by the test and
 * handed to AddJob; after that it is looked up in its JobList by number. AdvanceJob moves a job by
 * pages and TickJobs by elapsed time, while EndJob closes one, and the next waiting job starts
 * when the printing one ends. ReportedStatus combines the printer's stored status with its
 * printing job.
 */
#include "model/JobText.h"
#include "model/ReportedStatus.h"
#include "reply/StatusReply.h"

#include <gtest/gtest.h>

namespace vigsim::printer {
namespace {

using V = std::vector<std::uint8_t>;

const std::vector<std::uint16_t> kInks{1, 3, 4, 5};

// Builds a job without adding it to the list. A spoolerId of 0 asks NewJob for a default, which it
// derives from the jobs already there.
PrintJob Job(JobList& list, std::uint32_t spoolerId = 0, std::uint32_t pages = 10)
{
    PrintJob job = NewJob(list, spoolerId, kInks);
    job.total = pages;
    return job;
}

std::uint32_t Add(JobList& list, PrintJob job)
{
    // Read before AddJob, which moves nextNumber on; this is the number the added job gets.
    const std::uint32_t number = list.nextNumber;
    std::string error;
    EXPECT_TRUE(AddJob(list, std::move(job), error)) << error;
    return number;
}

TEST(PrintJob, NumbersApartFromSpoolerIdsAndDefaults)
{
    JobList list;
    const std::uint32_t first = Add(list, Job(list));
    const std::uint32_t second = Add(list, Job(list, 40));
    const std::uint32_t third = Add(list, Job(list));
    EXPECT_EQ(first, kFirstJobNumber);
    EXPECT_EQ(second, kFirstJobNumber + 1);
    const PrintJob& a = *FindJob(list, first);
    // The default names are made from the spooler ID: ID 1 gives "Document 1" and "JOB 1", whose
    // five characters are the host name length, with a zero byte after them.
    EXPECT_EQ(a.spoolerId, 1u);
    EXPECT_EQ(a.document, "Document 1");
    EXPECT_EQ(a.hostNameLength, 5);
    EXPECT_EQ(a.hostNameType, 1);
    EXPECT_EQ(std::string(a.hostName.begin(), a.hostName.begin() + 5), "JOB 1");
    EXPECT_EQ(a.hostName[5], 0);
    EXPECT_EQ(a.inkSet, kInks);
    // The next default spooler ID follows the highest one given.
    EXPECT_EQ(FindJob(list, third)->spoolerId, 41u);
    EXPECT_EQ(FindUnfinishedJob(list, 40)->number, second);
    // FindUnfinishedJob searches by spooler ID and FindJob by job number, so a job number finds
    // nothing here.
    EXPECT_EQ(FindUnfinishedJob(list, kFirstJobNumber), nullptr);
}

TEST(PrintJob, RefusedJobs)
{
    JobList list;
    Add(list, Job(list, 7));
    std::string error;
    // A spooler ID may not be used twice among unfinished jobs, and the error text has to name it.
    EXPECT_FALSE(AddJob(list, Job(list, 7), error));
    EXPECT_NE(error.find("spooler ID 7"), std::string::npos);
    while (UnfinishedCount(list) < kMaxUnfinishedJobs) Add(list, Job(list));
    // The jobs added by the loop have default spooler IDs that do not clash, so only the limit can
    // cause this refusal.
    EXPECT_FALSE(AddJob(list, Job(list), error));
    EXPECT_EQ(UnfinishedCount(list), kMaxUnfinishedJobs);
}

TEST(PrintJob, OneJobPrintsAtATimeInTheOrderTheyStarted)
{
    JobList list;
    const std::uint32_t a = Add(list, Job(list, 1, 2));
    const std::uint32_t b = Add(list, Job(list, 2, 2));
    const std::uint32_t c = Add(list, Job(list, 3, 2));
    EXPECT_EQ(PrintingJob(list)->number, a);
    EXPECT_EQ(FindJob(list, b)->state, JobState::Waiting);
    // A waiting job does not move.
    AdvanceJob(list, b, 1);
    EXPECT_EQ(FindJob(list, b)->done, 0u);
    AdvanceJob(list, a, 1);
    EXPECT_EQ(FindJob(list, a)->state, JobState::Printing);
    // One of two pages was done, so five more would make six; done is capped at the total of 2.
    AdvanceJob(list, a, 5); // beyond its total: it finishes
    EXPECT_EQ(FindJob(list, a)->state, JobState::Finished);
    EXPECT_EQ(FindJob(list, a)->done, 2u);
    EXPECT_EQ(FindJob(list, a)->events.back(), "finished");
    // Nothing starts b explicitly: finishing a is what moves the next waiting job to printing.
    EXPECT_EQ(PrintingJob(list)->number, b);
    // c has to end before b. Otherwise ending b would start c, and PrintingJob would not be null
    // below.
    EndJob(list, c, JobState::Deleted, "deleted"); // a waiting job may end too
    EndJob(list, b, JobState::Deleted, "deleted");
    EXPECT_EQ(PrintingJob(list), nullptr);
    EXPECT_EQ(UnfinishedCount(list), 0u);
    // Ending an ended job changes nothing.
    EndJob(list, a, JobState::Deleted, "again");
    EXPECT_EQ(FindJob(list, a)->state, JobState::Finished);
}

TEST(PrintJob, OnlyTheLastEndedJobsAreKept)
{
    JobList list;
    const std::uint32_t first = Add(list, Job(list));
    // In all kKeptEndedJobs + 3 jobs end, counting first, so the three oldest must be dropped,
    // first among them.
    for (std::size_t i = 0; i < kKeptEndedJobs + 3; ++i) {
        const std::uint32_t number = i == 0 ? first : Add(list, Job(list));
        EndJob(list, number, JobState::Finished, "finished");
    }
    const std::uint32_t open = Add(list, Job(list));
    // The extra one is the open job, which does not count towards the limit on ended jobs.
    EXPECT_EQ(list.jobs.size(), kKeptEndedJobs + 1);
    EXPECT_EQ(FindJob(list, first), nullptr);
    EXPECT_NE(FindJob(list, open), nullptr);
}

TEST(PrintJob, AdvancesAtItsSpeedOnlyWhenItCan)
{
    JobList list;
    PrintJob job = Job(list, 1, 3);
    job.pagesPerMinute = 60; // a page a second
    const std::uint32_t number = Add(list, job);
    EXPECT_TRUE(TickJobs(list, 999, true).empty());
    EXPECT_EQ(FindJob(list, number)->done, 0u);
    // At 60 pages a minute a page takes 1000 ms. The 999 ms above printed nothing but were kept,
    // so 1 ms completes the page.
    TickJobs(list, 1, true); // the 999 ms before count
    EXPECT_EQ(FindJob(list, number)->done, 1u);

    struct Hold {
        const char* what;
        std::uint32_t status;
        std::uint32_t wait;
        bool canPrint;
    };
    for (const Hold& hold : {Hold{"paused", kJobPaused, 0, true}, Hold{"waiting for a reason", 0, 0x4, true},
                             Hold{"printer cannot print", 0, 0, false}}) {
        PrintJob& j = *FindJob(list, number);
        // Both fields are overwritten for every hold, so that one hold does not carry over into
        // the next and hide a failure.
        j.statusBits = hold.status;
        j.waitBits = hold.wait;
        // 5000 ms is time enough for both remaining pages, so a hold that did not work would show
        // in done.
        TickJobs(list, 5000, hold.canPrint);
        EXPECT_EQ(FindJob(list, number)->done, 1u) << hold.what;
    }
    FindJob(list, number)->statusBits = 0;
    FindJob(list, number)->waitBits = 0;
    // A minute would be enough for 60 pages, but the job stops at its total of 3. With no other
    // job waiting, the log has only the line about finishing.
    const std::vector<std::string> log = TickJobs(list, 60000, true);
    EXPECT_EQ(FindJob(list, number)->state, JobState::Finished);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "job 0x1001 (spooler ID 1) finished");
}

TEST(PrintJob, NextJobStartsWhenOneFinishesAtSpeed)
{
    JobList list;
    PrintJob fast = Job(list, 1, 1);
    // 600 pages a minute is one page in 100 ms, so the single tick below finishes this one-page
    // job. The log then tells the finish first and the start of the next job second.
    fast.pagesPerMinute = 600;
    Add(list, fast);
    const std::uint32_t next = Add(list, Job(list, 2));
    const std::vector<std::string> log = TickJobs(list, 100, true);
    EXPECT_EQ(PrintingJob(list)->number, next);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "job 0x1002 (spooler ID 2) printing");
}

TEST(PrintJob, RemainingTimeAndSheets)
{
    JobList list;
    PrintJob job = Job(list, 1, 10);
    EXPECT_FALSE(RemainingSeconds(job)); // no speed: not known
    job.pagesPerMinute = 20;             // 3 s a page
    job.done = 4;
    // Six of ten pages are left, at 3 s each.
    EXPECT_EQ(RemainingSeconds(job), 18u);
    // A whole page is 60000 units, which is milliseconds times pages per minute: 3000 ms at 20
    // pages a minute. Half a page takes 1.5 s off the 18 s.
    job.speedCredit = 30000;               // half a page done
    EXPECT_EQ(RemainingSeconds(job), 17u); // 16.5 s, rounded up
    job.remainingMode = RemainingMode::Unknown;
    EXPECT_FALSE(RemainingSeconds(job));
    job.remainingMode = RemainingMode::Fixed;
    job.remainingFixed = 99;
    // In Fixed mode the given value is returned, whatever the pages and the speed say.
    EXPECT_EQ(RemainingSeconds(job), 99u);

    EXPECT_EQ(SheetsTotal(job), 10u); // one a page
    EXPECT_EQ(SheetsPrinted(job), 4u);
    job.sheets = 5; // two pages a sheet
    EXPECT_EQ(SheetsPrinted(job), 2u);
    job.done = 3;
    // Three pages at two a sheet make one and a half sheets, and only full sheets count.
    EXPECT_EQ(SheetsPrinted(job), 1u);
}

struct TextCase {
    const char* utf8;
    std::u16string utf16; // empty with valid false: refused
    bool valid;
};

TEST(JobText, Utf8ToUtf16)
{
    // The literal with the sharp s is split before its "e" because a \x escape takes in every hex
    // digit that follows, and would read \x9Fe as one character.
    const TextCase cases[] = {
        {"Report.pdf", u"Report.pdf", true},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         u"Gr\u00FC\u00DF"
         "e",
         true},
        {"\xE2\x82\xAC", u"\u20AC", true},
        {"\xF0\x9F\x96\xA8", u"\U0001F5A8", true}, // a surrogate pair
        {"", u"", true},
        {"\xC3", u"", false},             // cut short
        {"\xC0\xAF", u"", false},         // overlong
        {"\xE0\x80\xAF", u"", false},     // overlong
        {"\xED\xA0\x80", u"", false},     // a surrogate
        {"\xF4\x90\x80\x80", u"", false}, // above U+10FFFF
        {"\x80", u"", false},             // a continuation byte first
        {"\xFF", u"", false},
        {"a\xC3(", u"", false}, // no continuation byte
    };
    for (const TextCase& c : cases) {
        const std::optional<std::u16string> out = Utf8ToUtf16(c.utf8);
        // The empty string is valid and converts to an empty result, so validity is judged by
        // has_value and not by the length.
        EXPECT_EQ(out.has_value(), c.valid) << c.utf8;
        if (out && c.valid) EXPECT_EQ(*out, c.utf16) << c.utf8;
    }
    // The length is given because a plain C string would end at the zero. Such a zero is refused,
    // as it would end the zero-terminated item too early.
    EXPECT_FALSE(Utf8ToUtf16(std::string_view("a\0b", 3)));
}

TEST(JobText, ItemIsZeroTerminatedUtf16InAFixedArea)
{
    EXPECT_TRUE(ValidJobText(std::string(kMaxJobTextUnits, 'x')));
    EXPECT_FALSE(ValidJobText(std::string(kMaxJobTextUnits + 1, 'x')));
    // The limit counts UTF-16 units, not bytes or characters. This character takes four bytes in
    // UTF-8 but two units, so half the limit in characters fills it exactly.
    std::string pairs;
    for (std::size_t i = 0; i < kMaxJobTextUnits / 2; ++i) pairs += "\xF0\x9F\x96\xA8";
    EXPECT_TRUE(ValidJobText(pairs));
    EXPECT_FALSE(ValidJobText(pairs + "x"));

    const V item = JobTextItem("A\xC3\xA9");
    // 130 bytes are 65 units of two bytes, low byte first, with the last unit left for the
    // terminator.
    ASSERT_EQ(item.size(), 130u);
    EXPECT_EQ(V(item.begin(), item.begin() + 6), (V{'A', 0, 0xE9, 0, 0, 0}));
    // Only 'A' and 0xE9 are not zero, so 128 of the 130 bytes are.
    EXPECT_EQ(std::count(item.begin(), item.end(), 0), 128);
    const V full = JobTextItem(std::string(kMaxJobTextUnits, 'x'));
    EXPECT_EQ(full[127], 0);
    EXPECT_EQ(full[128], 0); // the terminator always fits
    EXPECT_EQ(full[129], 0);
}

class ReportedStatusTest : public testing::Test {
protected:
    // Starts a job whose spooler ID has four different bytes, so that a wrong byte order shows in
    // the reported field. As the only job in the list it prints at once.
    std::uint32_t Start()
    {
        PrintJob job = NewJob(m_printer.jobs, 0x01020304, kInks);
        SetHostName(job, "HOSTJOB");
        const std::uint32_t number = m_printer.jobs.nextNumber;
        std::string error;
        EXPECT_TRUE(AddJob(m_printer.jobs, std::move(job), error));
        return number;
    }
    SimPrinter m_printer = MakePrinter("local", 9101, false);
};

TEST_F(ReportedStatusTest, WithoutAJobTheStatusAsItIs) { EXPECT_EQ(ReportedStatus(m_printer), m_printer.status); }

TEST_F(ReportedStatusTest, ReadyReadsAsPrintingWhileAJobPrints)
{
    const std::uint32_t number = Start();
    StatusFields reported = ReportedStatus(m_printer);
    EXPECT_EQ(reported.printerState, kStatePrinting);
    EXPECT_EQ(reported.recordStatus, 11);
    // The field is a zero byte, the spooler ID 0x01020304 with its lowest byte first, and the host
    // name filled up with zeros to 32 bytes: 1 + 4 + 32 = 37.
    V field{0, 0x04, 0x03, 0x02, 0x01, 'H', 'O', 'S', 'T', 'J', 'O', 'B'};
    field.resize(37, 0);
    EXPECT_EQ(reported.rawFields[kFieldJob], field);
    // In the binary reply, between the ink field 0x0F and nothing else.
    const V reply = EncodeBinaryReply(reported);
    // 39 bytes are the field's code, its length byte and its 37 bytes of data.
    const V tail(reply.end() - 39, reply.end());
    EXPECT_EQ(tail[0], 0x19);
    EXPECT_EQ(tail[1], 37);
    EXPECT_EQ(V(tail.begin() + 2, tail.end()), field);

    // Paused: ready again, but still the job's field.
    FindJob(m_printer.jobs, number)->statusBits |= kJobPaused;
    // reported is a copy made at one moment, so it has to be fetched again after every change to
    // the job or the printer.
    reported = ReportedStatus(m_printer);
    EXPECT_EQ(reported.printerState, kStateReady);
    EXPECT_EQ(reported.recordStatus, 1);
    EXPECT_TRUE(reported.rawFields.contains(kFieldJob));

    // Other states are told as they are; a raw field 0x19 set by hand wins.
    FindJob(m_printer.jobs, number)->statusBits = 0;
    m_printer.status.printerState = 0;
    m_printer.status.rawFields[kFieldJob] = {9};
    reported = ReportedStatus(m_printer);
    EXPECT_EQ(reported.printerState, 0);
    EXPECT_EQ(reported.rawFields[kFieldJob], V{9});

    EndJob(m_printer.jobs, number, JobState::Finished, "finished");
    // The values set by hand are put back first, so that any difference left below could only come
    // from the ended job.
    m_printer.status.printerState = kStateReady;
    m_printer.status.rawFields.clear();
    EXPECT_EQ(ReportedStatus(m_printer), m_printer.status);
}

TEST_F(ReportedStatusTest, ResetForgetsTheJobs)
{
    Start();
    ResetPrinter(m_printer);
    EXPECT_TRUE(m_printer.jobs.jobs.empty());
    // Numbering starts again too, so a job added after a reset can have a number used before it.
    EXPECT_EQ(m_printer.jobs.nextNumber, kFirstJobNumber);
}

} // namespace
} // namespace vigsim::printer
