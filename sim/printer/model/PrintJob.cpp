/*
 * Keeps a printer's jobs in one vector in the order they were added and moves each from waiting to
 * printing to an ended state. AddJob and EndJob both finish by promoting a waiting job when the
 * printer is free, which keeps at most one job printing. Time enters through TickJobs, which turns
 * milliseconds into whole pages and passes them to AdvanceJob; the last page leads on to EndJob.
 * Adding or ending a job can move or erase vector elements, so a job is held across such calls by
 * its number, not by pointer.
 */
#include "PrintJob.h"

#include "../control/Numbers.h"

#include <algorithm>

namespace vigsim::printer {
namespace {

constexpr std::uint64_t kMsPerMinute = 60000;

// Does nothing while a job prints, so it can be called after any change. A paused job is still in
// the Printing state and therefore holds back the jobs behind it.
void StartNextWaiting(JobList& list)
{
    if (PrintingJob(list) != nullptr) return;
    for (PrintJob& job : list.jobs) {
        if (job.state == JobState::Waiting) {
            job.state = JobState::Printing;
            return;
        }
    }
}

// Ended jobs beyond the last few are forgotten.
void ForgetOldEndedJobs(JobList& list)
{
    // Counting first lets the loop drop ended jobs from the front of the list: with 10 ended and 8
    // kept, the first two in list order go, whichever ended last.
    std::size_t ended = 0;
    for (const PrintJob& job : list.jobs) ended += IsUnfinished(job) ? 0 : 1;
    for (auto it = list.jobs.begin(); it != list.jobs.end() && ended > kKeptEndedJobs;) {
        if (IsUnfinished(*it)) {
            ++it;
        } else {
            it = list.jobs.erase(it);
            --ended;
        }
    }
}

} // namespace

bool IsUnfinished(const PrintJob& job) noexcept
{
    return job.state == JobState::Waiting || job.state == JobState::Printing;
}

bool IsPaused(const PrintJob& job) noexcept { return (job.statusBits & kJobPaused) != 0; }

std::size_t UnfinishedCount(const JobList& list) noexcept
{
    return static_cast<std::size_t>(std::count_if(list.jobs.begin(), list.jobs.end(), IsUnfinished));
}

PrintJob* PrintingJob(JobList& list) noexcept
{
    for (PrintJob& job : list.jobs)
        if (job.state == JobState::Printing) return &job;
    return nullptr;
}

const PrintJob* PrintingJob(const JobList& list) noexcept { return PrintingJob(const_cast<JobList&>(list)); }

PrintJob* FindJob(JobList& list, std::uint32_t number) noexcept
{
    for (PrintJob& job : list.jobs)
        if (job.number == number) return &job;
    return nullptr;
}

PrintJob* FindUnfinishedJob(JobList& list, std::uint32_t spoolerId) noexcept
{
    for (PrintJob& job : list.jobs)
        if (IsUnfinished(job) && job.spoolerId == spoolerId) return &job;
    return nullptr;
}

PrintJob NewJob(JobList& list, std::uint32_t spoolerId, const std::vector<std::uint16_t>& inkSet)
{
    PrintJob job;
    // The counter is only read here; AddJob moves it on. Two calls with 0 and no AddJob between
    // them give the same ID.
    job.spoolerId = spoolerId != 0 ? spoolerId : list.nextSpoolerId;
    job.document = "Document " + std::to_string(job.spoolerId);
    SetHostName(job, "JOB " + std::to_string(job.spoolerId));
    const std::size_t codes = std::min(inkSet.size(), wire::kMaxInkSetCodes);
    job.inkSet.assign(inkSet.begin(), inkSet.begin() + static_cast<std::ptrdiff_t>(codes));
    return job;
}

bool AddJob(JobList& list, PrintJob job, std::string& error)
{
    if (job.spoolerId == 0) {
        error = "a spooler job ID is 1 or more";
        return false;
    }
    // All refusals come before the first change, so a refused job uses up no number. Ended jobs do
    // not block an ID.
    if (FindUnfinishedJob(list, job.spoolerId) != nullptr) {
        error = "an unfinished job has spooler ID " + std::to_string(job.spoolerId);
        return false;
    }
    if (UnfinishedCount(list) >= kMaxUnfinishedJobs) {
        error = "at most " + std::to_string(kMaxUnfinishedJobs) + " unfinished jobs";
        return false;
    }
    job.number = list.nextNumber++;
    // After 0xFFFFFFFF the counter wraps to 0 and starts again at the first job number.
    if (list.nextNumber == 0) list.nextNumber = kFirstJobNumber;
    // Keeps the next ID above those used: from 5, a job with ID 9 moves it to 10, while one with
    // ID 3 leaves it. The largest ID is left out because adding 1 would give 0, which means
    // "choose one".
    if (job.spoolerId >= list.nextSpoolerId && job.spoolerId != 0xFFFFFFFF) list.nextSpoolerId = job.spoolerId + 1;
    job.state = JobState::Waiting;
    list.jobs.push_back(std::move(job));
    StartNextWaiting(list);
    return true;
}

void AdvanceJob(JobList& list, std::uint32_t number, std::uint32_t pages)
{
    PrintJob* job = FindJob(list, number);
    if (job == nullptr || job->state != JobState::Printing) return;
    // Compares with the pages left instead of adding first, so a huge page count cannot overflow.
    // With 7 of 10 done, 2 pages give 9, and 3 or more give 10.
    job->done = pages >= job->total - job->done ? job->total : job->done + pages;
    if (job->done == job->total) EndJob(list, number, JobState::Finished, "finished");
}

void EndJob(JobList& list, std::uint32_t number, JobState end, std::string note)
{
    PrintJob* job = FindJob(list, number);
    // A job ends once: a later call changes neither its state nor its notes.
    if (job == nullptr || !IsUnfinished(*job)) return;
    job->state = end;
    job->speedCredit = 0;
    NoteJobEvent(*job, std::move(note));
    StartNextWaiting(list);
    // Must come last, since it may erase the very job that just ended, when enough jobs behind it
    // had ended before.
    ForgetOldEndedJobs(list);
}

std::vector<std::string> TickJobs(JobList& list, std::uint32_t elapsedMs, bool printerCanPrint)
{
    std::vector<std::string> log;
    PrintJob* job = PrintingJob(list);
    if (job == nullptr || !printerCanPrint || IsPaused(*job) || job->waitBits != 0 || job->pagesPerMinute == 0)
        return log;
    // At 20 pages a minute, a 1000 ms tick adds 20000, so every third tick reaches 60000 and
    // yields a page. The remainder is carried over, so short ticks lose no time.
    job->speedCredit += static_cast<std::uint64_t>(elapsedMs) * job->pagesPerMinute;
    const std::uint64_t pages = job->speedCredit / kMsPerMinute;
    job->speedCredit %= kMsPerMinute;
    if (pages == 0) return log;
    // Number and text are copied now because AdvanceJob may erase list elements and leave the job
    // pointer dangling.
    const std::uint32_t number = job->number;
    const std::string name = DescribeJobNumber(*job);
    // The cap comes before the cast, which would otherwise cut off the high bits of a very large
    // page count.
    AdvanceJob(list, number, static_cast<std::uint32_t>(std::min<std::uint64_t>(pages, kMaxJobPages)));
    const PrintJob* after = FindJob(list, number);
    if (after != nullptr && after->state == JobState::Finished) {
        log.push_back(name + " finished");
        if (const PrintJob* next = PrintingJob(list)) log.push_back(DescribeJobNumber(*next) + " printing");
    }
    return log;
}

std::optional<std::uint32_t> RemainingSeconds(const PrintJob& job)
{
    if (job.remainingMode == RemainingMode::Fixed) return job.remainingFixed;
    if (job.remainingMode == RemainingMode::Unknown || job.pagesPerMinute == 0) return std::nullopt;
    if (job.done >= job.total) return 0;
    // Credit already earned shortens the time: 3 pages left at 20 a minute with credit 30000 give
    // (180000 - 30000) / 20 = 7500 ms, rounded up to 8 seconds. Capping the credit at one page
    // keeps the unsigned subtraction from going below zero.
    const std::uint64_t leftMs = (static_cast<std::uint64_t>(job.total - job.done) * kMsPerMinute -
                                  std::min<std::uint64_t>(job.speedCredit, kMsPerMinute)) /
                                 job.pagesPerMinute;
    return static_cast<std::uint32_t>((leftMs + 999) / 1000);
}

std::uint32_t SheetsTotal(const PrintJob& job) { return job.sheets.value_or(job.total); }

std::uint32_t SheetsPrinted(const PrintJob& job)
{
    // Rounds down: 3 of 10 pages on 5 sheets count as 1 sheet. Needs a total of at least 1.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(job.done) * SheetsTotal(job) / job.total);
}

void SetHostName(PrintJob& job, std::string_view name)
{
    // Clears the whole array so that a shorter name leaves no tail of the old one. A name that
    // fills it has no terminating zero.
    job.hostName.fill(0);
    const std::size_t length = std::min(name.size(), job.hostName.size());
    std::copy_n(name.begin(), length, job.hostName.begin());
    job.hostNameLength = static_cast<std::uint8_t>(length);
}

void NoteJobEvent(PrintJob& job, std::string text)
{
    job.events.push_back(std::move(text));
    while (job.events.size() > kKeptJobEvents) job.events.pop_front();
}

std::string_view JobStateName(JobState state) noexcept
{
    switch (state) {
    case JobState::Waiting:
        return "waiting";
    case JobState::Printing:
        return "printing";
    case JobState::Finished:
        return "finished";
    case JobState::Deleted:
        return "deleted";
    }
    return "?";
}

std::string DescribeJobNumber(const PrintJob& job)
{
    return "job " + HexNumber(job.number, 4) + " (spooler ID " + std::to_string(job.spoolerId) + ")";
}

} // namespace vigsim::printer
