/*
 * Runs the job commands of the control language and reads the job list they leave on the selected
 * printer. A started job prints if the printer is free and otherwise waits; step, wait, pause and
 * set change it, and when it ends the next waiting job takes over. JobSession carries the printers
 * and the selection from line to line, and its helpers report a refused line together with its
 * message. The later tests cover what show and dump print, faults aimed at job requests, and the
 * checking of whole scenarios.
 */
#include "control/ControlRunner.h"
#include "control/Scenario.h"

#include <gtest/gtest.h>

namespace vigsim::printer {
namespace {

struct JobSession {
    // "local" comes first and receives the jobs, as no test here selects another printer. "net"
    // stays without jobs, which the show tests rely on.
    JobSession()
    {
        set.printers.push_back(MakePrinter("local", 9101, false));
        set.printers.push_back(MakePrinter("net", 9102, true));
    }
    ControlResult Do(std::string_view line) { return RunCommand(set, context, line); }
    // For lines that only prepare a state. It uses EXPECT, so the test continues after a refused
    // line and later checks may fail as a consequence.
    void Ok(std::string_view line)
    {
        const ControlResult result = Do(line);
        EXPECT_TRUE(result.ok) << line << ": " << result.error;
    }
    JobList& Jobs() { return set.printers[context.printer].jobs; }
    // Returns the first match in list order, so for an ID used again after its job ended, an older
    // entry still in the list would be found. The reference points into the list; fetch it again
    // after lines that start or remove jobs.
    PrintJob& BySpoolerId(std::uint32_t id)
    {
        for (PrintJob& job : Jobs().jobs)
            if (job.spoolerId == id) return job;
        ADD_FAILURE() << "no job with spooler ID " << id;
        return Jobs().jobs.front();
    }
    // Joins the lines with a newline after each, so an expected text can include the line end or
    // reach across two lines.
    std::string Output(std::string_view line)
    {
        const ControlResult result = Do(line);
        EXPECT_TRUE(result.ok) << line << ": " << result.error;
        std::string text;
        for (const std::string& out : result.lines) text += out + "\n";
        return text;
    }

    PrinterSet set;
    ControlContext context;
};

TEST(JobCommands, StartWithDefaults)
{
    JobSession s;
    const ControlResult result = s.Do("job start");
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.lines.size(), 1u);
    // Two numbers identify a job: the interface's own, counting from 0x1001, and the spooler ID,
    // counting from 1. Later commands such as "job 2 step" use the spooler ID.
    EXPECT_EQ(result.lines[0], "job 0x1001 (spooler ID 1) printing");
    const PrintJob& job = s.BySpoolerId(1);
    EXPECT_EQ(job.document, "Document 1");
    EXPECT_EQ(job.total, 10u);
    EXPECT_EQ(job.done, 0u);
    EXPECT_EQ(job.pagesPerMinute, 0u);
    // The order is source, media, size, here and in paperTexts, so index 2 of the texts is the
    // paper size.
    EXPECT_EQ(job.paperIds, (std::array<std::uint16_t, 3>{1, 0, 9}));
    EXPECT_EQ(job.paperTexts[2], "A4");
    EXPECT_EQ(job.inkSet, (std::vector<std::uint16_t>{1, 3, 4, 5})); // the printer's cartridges
    // Only one job prints at a time; the second start is accepted but has to wait.
    EXPECT_EQ(s.Do("job start").lines[0], "job 0x1002 (spooler ID 2) waiting");
}

TEST(JobCommands, StartWithEveryField)
{
    JobSession s;
    // Gives every field a value different from its default, so a field that is read but not stored
    // would show up.
    s.Ok("job start id 12 doc \"Quarterly report.pdf\" pages 40 done 3 sheets 20 ppm 30 remaining 77 status 0x8 "
         "source 2 media 0x11 size 0x22 sourcename \"Front tray\" medianame Photo sizename A3 host MYJOB hosttype 3 "
         "hostlength 40 inkset 1,3,0x104 wait duplex,scrape,0x20");
    const PrintJob& job = s.BySpoolerId(12);
    EXPECT_EQ(job.document, "Quarterly report.pdf");
    EXPECT_EQ(job.total, 40u);
    EXPECT_EQ(job.done, 3u);
    EXPECT_EQ(job.sheets, 20u);
    EXPECT_EQ(job.pagesPerMinute, 30u);
    // The given value wins over a computed one: 37 pages left at 30 a minute would be 74 seconds.
    EXPECT_EQ(RemainingSeconds(job), 77u);
    EXPECT_EQ(job.statusBits, kJobCannotPause);
    EXPECT_EQ(job.paperIds, (std::array<std::uint16_t, 3>{2, 0x11, 0x22}));
    EXPECT_EQ(job.paperTexts, (std::array<std::string, 3>{"Front tray", "Photo", "A3"}));
    // Compares six bytes to include the zero after the name. The expected string needs its
    // explicit length, since a plain literal would end at that zero.
    EXPECT_EQ(std::string(job.hostName.begin(), job.hostName.begin() + 6), std::string("MYJOB\0", 6));
    EXPECT_EQ(job.hostNameType, 3);
    EXPECT_EQ(job.hostNameLength, 40); // set after the name: a length beyond the 32 bytes, for hostile tests
    EXPECT_EQ(job.inkSet, (std::vector<std::uint16_t>{1, 3, 0x104}));
    // Names and plain numbers can be mixed in one list: duplex is 0x4, scrape is 0x100, and 0x20
    // is taken as it stands.
    EXPECT_EQ(job.waitBits, 0x4u | 0x100u | 0x20u);
    // No ID is given, so the job gets 13, the one after the 12 used above.
    s.Ok("job start remaining unknown inkset none");
    EXPECT_FALSE(RemainingSeconds(s.BySpoolerId(13)));
    EXPECT_TRUE(s.BySpoolerId(13).inkSet.empty());
}

TEST(JobCommands, RefusedLines)
{
    // Some limits follow from the reply items: 65 characters would fill a 130-byte text with no
    // closing zero, and 32 ink codes are one more than fit in 64 bytes after the two-byte count.
    // The lone \xC3 begins a UTF-8 character that is not completed.
    const char* refused[] = {
        "job",
        "job start pages 0",
        "job start done 10", // pages are 10 unless given
        "job start pages",
        "job start doc",
        "job start colour red",
        "job start id 0",
        "job start id x",
        "job start doc aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", // 65 characters
        "job start doc \xC3",
        "job start host 123456789012345678901234567890123", // 33 bytes
        "job start inkset 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32",
        "job start inkset 0x10000",
        "job start inkset 1,,2",
        "job start wait bogus",
        "job start source 0x10000",
        "job start hosttype 256",
        "job start ppm 6001",
        "job start remaining soon",
        "job start sheets many",
        "job step",  // nothing prints
        "job pause", // nothing prints
        "job 3 pause",
    };
    for (const char* line : refused) {
        // A new session for each line, so the empty list proves that this very line added nothing.
        JobSession s;
        EXPECT_FALSE(s.Do(line).ok) << line;
        EXPECT_TRUE(s.Jobs().jobs.empty()) << line;
    }
    JobSession s;
    s.Ok("job start id 3");
    // With job 3 present, these lines fail for their own content and not for want of a job. "job
    // start id 3" repeats the ID of an unfinished job, and "job set done 10" reaches the default
    // total of 10, while done must stay below it.
    const char* refusedWithAJob[] = {"job start id 3",  "job frobnicate", "job pause now", "job step 0",
                                     "job step 1 2",    "job wait",       "job wait add",  "job wait add nothing",
                                     "job wait drop 4", "job set",        "job set pages", "job 4 step",
                                     "job 3",           "job set done 10"};
    for (const char* line : refusedWithAJob) EXPECT_FALSE(s.Do(line).ok) << line;
    EXPECT_EQ(s.Jobs().jobs.size(), 1u);
}

TEST(JobCommands, StepWaitPauseAndEnds)
{
    JobSession s;
    s.Ok("job start id 1 pages 5");
    s.Ok("job start id 2");
    // Without a number the command goes to the job that is printing.
    s.Ok("job step 3");
    EXPECT_EQ(s.BySpoolerId(1).done, 3u);
    EXPECT_FALSE(s.Do("job 2 step").ok); // waits for job 1
    s.Ok("job wait add duplex scrape");
    EXPECT_EQ(s.BySpoolerId(1).waitBits, 0x104u);
    // Bits can be taken away by number as well as by name: 0x104 without 4 leaves 0x100.
    s.Ok("job 1 wait remove 4");
    EXPECT_EQ(s.BySpoolerId(1).waitBits, 0x100u);
    // Commas and spaces both separate the names. The new bits join the 0x100 still pending, which
    // gives 0xC149.
    s.Ok("job wait add chip,cdtray feedtray stacker inkset");
    EXPECT_EQ(s.BySpoolerId(1).waitBits, 0x100u | 0x1u | 0x4000u | 0x8000u | 0x40u | 0x8u);
    s.Ok("job wait clear");
    EXPECT_EQ(s.BySpoolerId(1).waitBits, 0u);
    s.Ok("job 2 wait add 0x80000000");
    EXPECT_EQ(s.BySpoolerId(2).waitBits, 0x80000000u);

    s.Ok("job pause");
    EXPECT_TRUE(IsPaused(s.BySpoolerId(1)));
    s.Ok("job resume");
    EXPECT_FALSE(IsPaused(s.BySpoolerId(1)));

    // A set is all or nothing.
    EXPECT_FALSE(s.Do("job set doc New done 5").ok);
    // Done 5 is not below the total of 5, so the line is refused although "doc New" before it was
    // valid; the title must not have changed.
    EXPECT_EQ(s.BySpoolerId(1).document, "Document 1");
    s.Ok("job set doc New ppm 12 pages 8");
    EXPECT_EQ(s.BySpoolerId(1).document, "New");
    EXPECT_EQ(s.BySpoolerId(1).total, 8u);

    // Three pages are done and the total is now 8, so five more end the job, and job 2 starts
    // without a further command.
    const ControlResult last = s.Do("job step 5");
    ASSERT_TRUE(last.ok);
    ASSERT_EQ(last.lines.size(), 1u);
    EXPECT_EQ(last.lines[0], "job 0x1001 (spooler ID 1) finished");
    EXPECT_EQ(s.BySpoolerId(2).state, JobState::Printing);
    s.Ok("job start id 3");
    s.Ok("job 3 finish"); // a waiting job may be ended
    EXPECT_EQ(s.BySpoolerId(3).state, JobState::Finished);
    EXPECT_EQ(s.BySpoolerId(3).events.back(), "finished by the control");
    s.Ok("job delete");
    EXPECT_EQ(s.BySpoolerId(2).state, JobState::Deleted);
    EXPECT_EQ(s.BySpoolerId(2).events.back(), "deleted by the control");
    // Jobs 1 and 3 are finished and job 2 is deleted, so nothing is left to delete.
    EXPECT_FALSE(s.Do("job delete").ok);
    // The spooler ID of an ended job may come again.
    s.Ok("job start id 2");
    s.Ok("reset");
    EXPECT_TRUE(s.Jobs().jobs.empty());
}

TEST(JobCommands, ShowJobsListsEveryField)
{
    JobSession s;
    EXPECT_EQ(s.Output("show jobs"), "printer local: no jobs\n");
    // Status 0x18 is the paused bit 0x10 together with 0x8, cannot pause, so show has to print
    // both.
    s.Ok("job start id 7 doc Report.pdf pages 20 ppm 30 status 0x18 wait duplex,0x8000 inkset 1,3 host H1 hosttype 2");
    s.Ok("job 7 step 4");
    s.Ok("job start id 8");
    PrintJob& job = s.BySpoolerId(7);
    // Written into the job directly, because acknowledgements and commands like these normally
    // arrive through job requests.
    job.acknowledgedBits = 0x100;
    NoteJobEvent(job, "command 1 (pause)");
    NoteJobEvent(job, "delete reason 0x00010000");
    const std::string text = s.Output("show jobs");
    // The newline in most texts pins the end of the line too. Remaining is 16 pages at 30 a
    // minute, 32 seconds, and the pending wait is duplex 0x4 with 0x8000.
    const char* expected[] = {
        "printer local: 2 unfinished, job 0x1001 (spooler ID 7) printing 4 of 20, paused\n",
        "job 0x1001 (spooler ID 7): printing, paused\n",
        "  document   \"Report.pdf\"\n",
        "  paper      source 0x0001 \"Rear tray\", media 0x0000 \"Plain paper\", size 0x0009 \"A4\"\n",
        "  progress   4 of 20 pages, 30 pages a minute, remaining 32 s\n",
        "  sheets     4 of 20 (one a page)\n",
        "  status     0x00000018 (paused) (cannot pause)\n",
        "  wait       0x00008004 pending, 0x00000100 acknowledged\n",
        "  host       length 2, type 2, name \"H1\" (48 31)\n",
        "  ink set    2: 0x0001 0x0003\n",
        "  events     command 1 (pause)\n             delete reason 0x00010000\n",
        "job 0x1002 (spooler ID 8): waiting\n",
    };
    for (const char* line : expected) EXPECT_NE(text.find(line), std::string::npos) << line << "\nin:\n" << text;

    const std::string show = s.Output("show");
    EXPECT_NE(show.find("  jobs       2 unfinished, job 0x1001 (spooler ID 7) printing 4 of 20, paused   (show jobs)"),
              std::string::npos)
        << show;
    // The control can resume a job marked as unable to pause, whereas the same command sent as a
    // job request is ignored.
    s.Ok("job resume");
    EXPECT_NE(s.Output("show").find("printing 4 of 20; replies say state 0x03"), std::string::npos);
    EXPECT_EQ(s.Output("show jobs net"), "printer net: no jobs\n");
    EXPECT_NE(s.Output("show jobs all").find("printer net: no jobs"), std::string::npos);
    EXPECT_FALSE(s.Do("show jobs nowhere").ok);
    EXPECT_FALSE(s.Do("show jobs local extra").ok);
}

TEST(JobCommands, DumpShowsTheReplyWithTheJob)
{
    JobSession s;
    s.Ok("job start host AB");
    const std::string dump = s.Output("dump");
    EXPECT_NE(dump.find("binary reply, 69 bytes:"), std::string::npos) << dump;
    // Field 1 is the printer state; an idle printer's dump has 04 in this place.
    EXPECT_NE(dump.find("01 01 03 0F"), std::string::npos) << dump; // state 3: printing
}

TEST(JobCommands, FaultsCanAimAtJobRequests)
{
    JobSession s;
    s.Ok("fault slow 500 job once");
    const Fault& fault = s.set.printers[0].fault;
    EXPECT_EQ(fault.requests, 1u << static_cast<unsigned>(wire::Op::Job));
    EXPECT_EQ(fault.delayMs, 500u);
}

TEST(JobCommands, ScenarioLinesAreCheckedLikeAnyOther)
{
    JobSession s;
    Scenario scenario;
    std::string error;
    // The lines are tried in order, each on the state left by those before: "job 4 step" is valid
    // only because the first line started job 4.
    EXPECT_TRUE(LoadScenario("jobs.scn",
                             "job start id 4 doc \"A B\" pages 3 ppm 60\nwait 1000\njob wait add duplex\njob 4 step\n"
                             "job wait clear\njob finish\n",
                             s.set, scenario, error))
        << error;
    EXPECT_EQ(scenario.lines.size(), 6u);
    EXPECT_TRUE(s.Jobs().jobs.empty()); // checked on a copy
    // The first finish ends the only job, so the second has none to act on. The error names the
    // script and the third line, where checking failed.
    EXPECT_FALSE(LoadScenario("jobs.scn", "job start\njob finish\njob finish\n", s.set, scenario, error));
    EXPECT_EQ(error, "jobs.scn:3: no job is printing (job start starts one)");
}

} // namespace
} // namespace vigsim::printer
