#pragma once
// The print jobs of a printer, as the progress interface reports them. One job prints at a time:
// the first unfinished one in the order the jobs started; the others wait for it. A job advances
// by steps or at a speed in pages a minute, and finishes by itself when its pages are done.

#include "../wire/JobWire.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vigsim::printer {

// The interface numbers its jobs itself, apart from the spooler's job IDs.
inline constexpr std::uint32_t kFirstJobNumber = 0x1001;
inline constexpr std::size_t kMaxUnfinishedJobs = 16;
inline constexpr std::size_t kKeptEndedJobs = 8;
inline constexpr std::size_t kKeptJobEvents = 16;
inline constexpr std::size_t kMaxJobTextUnits = wire::kJobTextUnits - 1;
inline constexpr std::uint32_t kMaxJobPages = 1000000;
inline constexpr std::uint32_t kMaxPagesPerMinute = 6000;

// Job status bits.
inline constexpr std::uint32_t kJobCannotPause = 0x8; // pause and resume from the interface are ignored
inline constexpr std::uint32_t kJobPaused = 0x10;

enum class JobState {
    Waiting, // for the jobs before it
    Printing,
    Finished,
    Deleted,
};

enum class RemainingMode {
    Auto, // known while the job has a speed: the pages left at that speed
    Unknown,
    Fixed, // a value set by hand
};

enum class PaperItem { Source = 0, Media = 1, Size = 2 };

struct PrintJob {
    std::uint32_t number = 0; // the interface's job number
    std::uint32_t spoolerId = 0;
    JobState state = JobState::Waiting;
    std::string document;                           // UTF-8, at most kMaxJobTextUnits UTF-16 units
    std::array<std::uint16_t, 3> paperIds{1, 0, 9}; // by PaperItem
    std::array<std::string, 3> paperTexts{"Rear tray", "Plain paper", "A4"};
    std::uint32_t done = 0;              // pages printed
    std::uint32_t total = 10;            // pages of the job, 1 or more; done stays below it until the job ends
    std::optional<std::uint32_t> sheets; // sheets of the job; nullopt: one sheet a page
    std::uint32_t pagesPerMinute = 0;    // 0: the job moves only by steps
    std::uint64_t speedCredit = 0;       // milliseconds x pages a minute not yet a whole page
    RemainingMode remainingMode = RemainingMode::Auto;
    std::uint32_t remainingFixed = 0;
    std::uint32_t statusBits = 0;
    std::uint8_t hostNameLength = 0;
    std::uint8_t hostNameType = 1;
    std::array<std::uint8_t, wire::kHostNameBytes> hostName{};
    std::vector<std::uint16_t> inkSet;         // at most wire::kMaxInkSetCodes cartridge codes
    std::uint32_t waitBits = 0;                // pending wait reasons
    std::uint32_t acknowledgedBits = 0;        // every wait bit the interface has acknowledged
    std::optional<std::uint32_t> deleteReason; // from the interface, for its next delete
    std::deque<std::string> events;            // what the interface did to the job, newest last
};

struct JobList {
    std::vector<PrintJob> jobs; // in the order they started; the last kKeptEndedJobs ended ones stay
    std::uint32_t nextNumber = kFirstJobNumber;
    std::uint32_t nextSpoolerId = 1;
};

bool IsUnfinished(const PrintJob& job) noexcept;
bool IsPaused(const PrintJob& job) noexcept;
std::size_t UnfinishedCount(const JobList& list) noexcept;
PrintJob* PrintingJob(JobList& list) noexcept;
const PrintJob* PrintingJob(const JobList& list) noexcept;
// Any job still kept, by the interface's number.
PrintJob* FindJob(JobList& list, std::uint32_t number) noexcept;
PrintJob* FindUnfinishedJob(JobList& list, std::uint32_t spoolerId) noexcept;

// A job with the defaults for that spooler ID (0: the next free one): document "Document N",
// host name "JOB N" of type 1, the ink set of the given cartridge codes.
PrintJob NewJob(JobList& list, std::uint32_t spoolerId, const std::vector<std::uint16_t>& inkSet);
// Numbers the job and queues it; it prints at once when no other job is unfinished. False (with
// error) when its spooler ID is taken by an unfinished job or too many jobs are unfinished.
bool AddJob(JobList& list, PrintJob job, std::string& error);

// Adds pages to the printing job; it finishes when they reach its total.
void AdvanceJob(JobList& list, std::uint32_t number, std::uint32_t pages);
// Ends a job (Finished or Deleted) with a note, and starts the next waiting one.
void EndJob(JobList& list, std::uint32_t number, JobState end, std::string note);
// Lets time pass for the printing job: it advances at its speed while the printer can print and
// the job is neither paused nor waiting for a reason. Returns lines for the log.
std::vector<std::string> TickJobs(JobList& list, std::uint32_t elapsedMs, bool printerCanPrint);

std::optional<std::uint32_t> RemainingSeconds(const PrintJob& job);
std::uint32_t SheetsTotal(const PrintJob& job);
std::uint32_t SheetsPrinted(const PrintJob& job);
void SetHostName(PrintJob& job, std::string_view name); // at most kHostNameBytes; sets the length
void NoteJobEvent(PrintJob& job, std::string text);
std::string_view JobStateName(JobState state) noexcept;
std::string DescribeJobNumber(const PrintJob& job); // "job 0x1001 (spooler ID 7)"

} // namespace vigsim::printer
