// The job command: print jobs that the progress interface reports.
//   job start [KEY VALUE]...
//   job [ID] set KEY VALUE [KEY VALUE]...
//   job [ID] step [N]
//   job [ID] wait add|remove REASON... | job [ID] wait clear
//   job [ID] pause | resume | delete | finish
// ID is a spooler job ID; without it the command acts on the job printing now.

#include "CommandCall.h"
#include "Numbers.h"
#include "Words.h"

#include "../model/JobText.h"

#include <array>

namespace vigsim::printer {
namespace {

constexpr const char* kUsage =
    "usage: job start [KEY VALUE]... | job [ID] set KEY VALUE... | job [ID] step [N] | "
    "job [ID] wait add|remove REASON... | job [ID] wait clear | job [ID] pause|resume|delete|finish";

struct WaitName {
    const char* name;
    std::uint32_t bit;
};

// The names are repeated in the usage text of WaitReasons and in the help row of job, so a new
// reason has to be added there too.
constexpr std::array<WaitName, 7> kWaitNames{{
    {"chip", 0x1},
    {"duplex", 0x4},
    {"inkset", 0x8},
    {"stacker", 0x40},
    {"scrape", 0x100},
    {"cdtray", 0x4000},
    {"feedtray", 0x8000},
}};

// Wait reasons by name or number, several in one word when separated by commas.
std::optional<std::uint32_t> ParseWaitReasons(const std::vector<std::string>& words, std::size_t first)
{
    // Bits from all words and all parts are combined: "chip,stacker 0x100" gives 0x1 | 0x40 |
    // 0x100 = 0x141. One unknown part rejects the whole list.
    std::uint32_t bits = 0;
    std::size_t count = 0;
    for (std::size_t i = first; i < words.size(); ++i) {
        std::string_view rest = words[i];
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            const std::string_view part = rest.substr(0, comma);
            // At the last part there is no comma, and comma + 1 would be wrong for npos, so the
            // rest is dropped whole and the loop ends.
            rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
            std::optional<std::uint32_t> bit = ParseNumber(part, 0xFFFFFFFF);
            for (const WaitName& name : kWaitNames)
                if (SameWord(part, name.name)) bit = name.bit;
            if (!bit) return std::nullopt;
            bits |= *bit;
            ++count;
        }
    }
    // Counts parts instead of testing the bits, because the number 0 is a valid reason list while
    // no reason at all is an error.
    return count > 0 ? std::optional<std::uint32_t>(bits) : std::nullopt;
}

// Two kinds of empty are kept apart: "none" returns an empty list, which is a valid ink set, while
// an empty word returns nullopt. Order and duplicates are kept as typed.
std::optional<std::vector<std::uint16_t>> ParseInkSet(const std::string& word)
{
    std::vector<std::uint16_t> codes;
    if (SameWord(word, "none")) return codes;
    std::string_view rest = word;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::optional<std::uint32_t> code = ParseNumber(rest.substr(0, comma), 0xFFFF);
        // Tested before the code is added, so the list can reach wire::kMaxInkSetCodes but not
        // pass it.
        if (!code || codes.size() == wire::kMaxInkSetCodes) return std::nullopt;
        codes.push_back(static_cast<std::uint16_t>(*code));
        rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
    }
    if (codes.empty()) return std::nullopt;
    return codes;
}

// Sets one field; an error message when the value does not fit.
using FieldSetter = std::optional<std::string> (*)(PrintJob& job, const std::string& value);

// The result is an error, not a success flag: nullopt means that out was set, and a string
// describes the accepted range. Callers that test it directly therefore read "true" as failure. On
// failure out keeps its value.
std::optional<std::string> SetNumber(const std::string& value, std::uint32_t min, std::uint32_t max, std::uint32_t& out)
{
    const std::optional<std::uint32_t> number = ParseNumber(value, max);
    if (!number || *number < min) return "a number from " + std::to_string(min) + " to " + std::to_string(max);
    out = *number;
    return std::nullopt;
}

std::optional<std::string> SetText(const std::string& value, std::string& out)
{
    if (!ValidJobText(value))
        return "UTF-8 text of at most " + std::to_string(kMaxJobTextUnits) + " UTF-16 units, without a zero";
    out = value;
    return std::nullopt;
}

// The paper item is a template argument so that each instance has the plain FieldSetter signature
// and can stand in kFields.
template <PaperItem item>
std::optional<std::string> SetPaperId(PrintJob& job, const std::string& value)
{
    // SetNumber writes 32 bits, so the value passes through a local; its limit of 0xFFFF makes the
    // narrowing below lossless.
    std::uint32_t id = 0;
    if (auto error = SetNumber(value, 0, 0xFFFF, id)) return error;
    job.paperIds[static_cast<std::size_t>(item)] = static_cast<std::uint16_t>(id);
    return std::nullopt;
}

template <PaperItem item>
std::optional<std::string> SetPaperText(PrintJob& job, const std::string& value)
{
    return SetText(value, job.paperTexts[static_cast<std::size_t>(item)]);
}

std::optional<std::string> SetByte(const std::string& value, std::uint8_t& out)
{
    std::uint32_t number = 0;
    if (auto error = SetNumber(value, 0, 0xFF, number)) return error;
    out = static_cast<std::uint8_t>(number);
    return std::nullopt;
}

// A key of job start or job set and the function that stores its value.
struct FieldRow {
    const char* key;
    FieldSetter set;
};

// Lambdas here must capture nothing, or they would not convert to the function pointer in
// FieldRow. Setters check one value on its own; the rule that ties done to pages is left to
// ApplyFields, since it can only be judged after the last pair.
constexpr std::array<FieldRow, 18> kFields{{
    {"doc", [](PrintJob& j, const std::string& v) { return SetText(v, j.document); }},
    {"pages", [](PrintJob& j, const std::string& v) { return SetNumber(v, 1, kMaxJobPages, j.total); }},
    {"done", [](PrintJob& j, const std::string& v) { return SetNumber(v, 0, kMaxJobPages, j.done); }},
    {"sheets",
     [](PrintJob& j, const std::string& v) -> std::optional<std::string> {
         if (SameWord(v, "auto")) {
             j.sheets.reset();
             return std::nullopt;
         }
         std::uint32_t sheets = 0;
         // The message of SetNumber is replaced because it would not mention auto.
         if (SetNumber(v, 0, kMaxJobPages, sheets))
             return "auto, or a number from 0 to " + std::to_string(kMaxJobPages);
         j.sheets = sheets;
         return std::nullopt;
     }},
    {"ppm",
     [](PrintJob& j, const std::string& v) {
         // Cleared even if the number is then refused. That does not reach a stored job, because
         // both callers of ApplyFields hand it a job that they discard on failure.
         j.speedCredit = 0;
         return SetNumber(v, 0, kMaxPagesPerMinute, j.pagesPerMinute);
     }},
    {"remaining",
     [](PrintJob& j, const std::string& v) -> std::optional<std::string> {
         // The number is tried last and sets the mode only if it was accepted. Choosing auto or
         // unknown leaves remainingFixed as it was.
         if (SameWord(v, "auto"))
             j.remainingMode = RemainingMode::Auto;
         else if (SameWord(v, "unknown"))
             j.remainingMode = RemainingMode::Unknown;
         else if (!SetNumber(v, 0, 0xFFFFFFFF, j.remainingFixed))
             j.remainingMode = RemainingMode::Fixed;
         else
             return "auto, unknown or seconds";
         return std::nullopt;
     }},
    {"status", [](PrintJob& j, const std::string& v) { return SetNumber(v, 0, 0xFFFFFFFF, j.statusBits); }},
    {"source", SetPaperId<PaperItem::Source>},
    {"media", SetPaperId<PaperItem::Media>},
    {"size", SetPaperId<PaperItem::Size>},
    {"sourcename", SetPaperText<PaperItem::Source>},
    {"medianame", SetPaperText<PaperItem::Media>},
    {"sizename", SetPaperText<PaperItem::Size>},
    {"host",
     [](PrintJob& j, const std::string& v) -> std::optional<std::string> {
         if (v.size() > wire::kHostNameBytes) return "at most " + std::to_string(wire::kHostNameBytes) + " bytes";
         SetHostName(j, v);
         return std::nullopt;
     }},
    {"hosttype", [](PrintJob& j, const std::string& v) { return SetByte(v, j.hostNameType); }},
    {"hostlength", [](PrintJob& j, const std::string& v) { return SetByte(v, j.hostNameLength); }},
    {"inkset",
     [](PrintJob& j, const std::string& v) -> std::optional<std::string> {
         const std::optional<std::vector<std::uint16_t>> codes = ParseInkSet(v);
         if (!codes) return "none, or 1 to " + std::to_string(wire::kMaxInkSetCodes) + " codes separated by commas";
         j.inkSet = *codes;
         return std::nullopt;
     }},
    {"wait",
     [](PrintJob& j, const std::string& v) -> std::optional<std::string> {
         // Only one word is available for the value, so several reasons need commas. The result
         // replaces the old bits: "wait chip,stacker" leaves exactly 0x41, whereas the separate
         // action "wait add" keeps those already set.
         const std::optional<std::uint32_t> bits = ParseWaitReasons({v}, 0);
         if (!bits) return "reasons by name or number, separated by commas";
         j.waitBits = *bits;
         return std::nullopt;
     }},
}};

// KEY VALUE pairs from word `at` on, applied in order; false (the call failed) on the first bad one.
bool ApplyFields(CommandCall& call, std::size_t at, PrintJob& job)
{
    // Needs at to be no larger than Count(), or the unsigned difference would wrap. An even
    // remainder also guarantees that Word(i + 1) exists in the loop.
    if ((call.Count() - at) % 2 != 0) {
        call.Fail("job fields come in pairs: KEY VALUE");
        return false;
    }
    for (std::size_t i = at; i < call.Count(); i += 2) {
        const FieldRow* row = nullptr;
        for (const FieldRow& candidate : kFields)
            if (SameWord(call.Word(i), candidate.key)) row = &candidate;
        if (row == nullptr) {
            call.Fail("no job field named " + call.Word(i) + " (help job)");
            return false;
        }
        // Pairs before a bad one have already been applied at this point, so the caller must pass
        // a job it can throw away. If a key is repeated, its last value stands.
        if (const std::optional<std::string> error = row->set(job, call.Word(i + 1))) {
            call.Fail(call.Word(i) + ": " + *error);
            return false;
        }
    }
    // Checked once after all pairs, so their order does not matter: for a job at 3 of 10, "done 15
    // pages 20" and "pages 20 done 15" both pass, though done is briefly above pages in the first.
    if (job.done >= job.total) {
        call.Fail("done must stay below pages (job finish ends a job)");
        return false;
    }
    return true;
}

// The codes of the inks now in the printer, in their status order. StartJob hands them to NewJob,
// and an inkset field on the command line can still replace the job's set.
std::vector<std::uint16_t> CartridgeCodes(const SimPrinter& printer)
{
    std::vector<std::uint16_t> codes;
    for (const Ink& ink : printer.status.inks) codes.push_back(ink.cartridge);
    return codes;
}

// Builds the job outside the list and adds it only when all its fields are valid, so a refused
// start leaves no job behind.
void StartJob(CommandCall& call)
{
    SimPrinter& printer = call.Printer();
    std::size_t at = 2;
    std::uint32_t spoolerId = 0;
    // The ID is recognised only as the first pair, because kFields has no such key; later on it is
    // reported as an unknown field. A lone "id" without a value falls through and fails as an
    // incomplete pair. Zero is refused since spoolerId uses it for "none given".
    if (call.Count() > 3 && SameWord(call.Word(2), "id")) {
        const std::optional<std::uint32_t> id = ParseNumber(call.Word(3), 0xFFFFFFFF);
        if (!id || *id == 0) return call.Fail("id: a spooler job ID from 1 to 0xFFFFFFFF");
        spoolerId = *id;
        at = 4;
    }
    PrintJob job = NewJob(printer.jobs, spoolerId, CartridgeCodes(printer));
    if (!ApplyFields(call, at, job)) return;
    // Read before AddJob, because the job is moved away by that call. The lookup below relies on
    // the new job being stored under this number.
    const std::uint32_t number = printer.jobs.nextNumber;
    std::string error;
    if (!AddJob(printer.jobs, std::move(job), error)) return call.Fail(error);
    const PrintJob* added = FindJob(printer.jobs, number);
    call.Say(DescribeJobNumber(*added) + " " + std::string(JobStateName(added->state)));
}

// Here at is the index of the word "wait" itself, 1 without a job ID and 2 with one. The job is
// the stored one, not a copy, so its bits are written only after all reasons have been parsed.
void WaitReasons(CommandCall& call, std::size_t at, PrintJob& job)
{
    const char* usage = "usage: job [ID] wait add|remove REASON... | job [ID] wait clear (REASON: chip duplex inkset "
                        "stacker scrape cdtray feedtray or a number)";
    if (call.Count() == at + 2 && SameWord(call.Word(at + 1), "clear")) {
        job.waitBits = 0;
        return;
    }
    const bool add = call.Count() > at + 2 && SameWord(call.Word(at + 1), "add");
    const bool remove = call.Count() > at + 2 && SameWord(call.Word(at + 1), "remove");
    const std::optional<std::uint32_t> bits = add || remove ? ParseWaitReasons(call.words, at + 2) : std::nullopt;
    if (!bits) return call.Fail(usage);
    // Only the named bits change: 0x41 with "add inkset" becomes 0x49, and 0x41 with "remove
    // stacker" becomes 0x1.
    job.waitBits = add ? job.waitBits | *bits : job.waitBits & ~*bits;
}

} // namespace

// Finds the job first and the action second. An action with too many or too few words matches no
// branch and ends at the usage message.
void CommandJob(CommandCall& call)
{
    if (call.Count() < 2) return call.Fail(kUsage);
    // Handled before the job lookup, because starting a job must work when none is printing.
    if (SameWord(call.Word(1), "start")) return StartJob(call);
    JobList& jobs = call.Printer().jobs;
    std::size_t at = 1;
    PrintJob* job = nullptr;
    // A number as the first word is taken as an ID, which moves the action to word 2: in "job 5
    // step 2" at is 2 and the page count is word 3.
    if (const std::optional<std::uint32_t> id = ParseNumber(call.Word(1), 0xFFFFFFFF)) {
        job = FindUnfinishedJob(jobs, *id);
        if (job == nullptr) return call.Fail("no unfinished job has spooler ID " + call.Word(1) + " (show jobs)");
        at = 2;
    } else {
        job = PrintingJob(jobs);
        if (job == nullptr) return call.Fail("no job is printing (job start starts one)");
    }
    if (call.Count() <= at) return call.Fail(kUsage);
    const std::string& action = call.Word(at);
    const bool alone = call.Count() == at + 1;
    if (SameWord(action, "set") && call.Count() > at + 1) {
        // Changed on a copy and stored only if every pair was good, so a failing set leaves the
        // job untouched.
        PrintJob changed = *job;
        if (ApplyFields(call, at + 1, changed)) *job = std::move(changed);
    } else if (SameWord(action, "step") && call.Count() <= at + 2) {
        const std::optional<std::uint32_t> pages = alone ? 1 : ParseNumber(call.Word(at + 1), kMaxJobPages);
        if (!pages || *pages == 0) return call.Fail("usage: job [ID] step [N] (N pages, 1 or more)");
        // An ID can name a job that is still queued, and pages must not advance there before its
        // turn.
        if (job->state != JobState::Printing)
            return call.Fail(DescribeJobNumber(*job) + " waits for the job before it");
        // Kept by value because advancing may end the job, after which the pointer may no longer
        // refer to it. The job is looked up again by number, and not finding it is accepted.
        const std::uint32_t number = job->number;
        AdvanceJob(jobs, number, *pages);
        const PrintJob* after = FindJob(jobs, number);
        if (after != nullptr && after->state == JobState::Finished) call.Say(DescribeJobNumber(*after) + " finished");
    } else if (SameWord(action, "wait")) {
        WaitReasons(call, at, *job);
    } else if (SameWord(action, "pause") && alone) {
        // Pause and resume touch this one bit and keep the rest of the status, while "set status
        // N" overwrites the whole value, this bit included.
        job->statusBits |= kJobPaused;
    } else if (SameWord(action, "resume") && alone) {
        job->statusBits &= ~kJobPaused;
    } else if (SameWord(action, "delete") && alone) {
        EndJob(jobs, job->number, JobState::Deleted, "deleted by the control");
    } else if (SameWord(action, "finish") && alone) {
        // Fills in the page count before ending the job, so one at 3 of 10 ends at 10 of 10. The
        // set action cannot do this, as ApplyFields insists on done below pages; delete leaves
        // done where it was.
        job->done = job->total;
        EndJob(jobs, job->number, JobState::Finished, "finished by the control");
    } else {
        call.Fail(kUsage);
    }
}

} // namespace vigsim::printer
