/*
 * Answers job requests against one printer's job list. HandleJobRequest decodes the payload,
 * builds the log text in what, turns down malformed requests and then acts on the action. Get
 * takes its bytes from JobItemBytes, and Set passes command values on to RunCommand. Nothing here
 * takes a lock, while the job clock's thread changes the same lists under the world's mutex, so
 * the caller has to hold that mutex.
 */
#include "JobRequests.h"

#include "../control/Numbers.h"
#include "../model/JobText.h"

#include <algorithm>

namespace vigsim::printer {
namespace {

using wire::JobAction;
using wire::Le32;
using wire::Outcome;

std::string Hex32(std::uint32_t value) { return HexNumber(value, 8); }

std::string_view ActionName(JobAction action)
{
    switch (action) {
    case JobAction::Find:
        return "find";
    case JobAction::Unfinished:
        return "unfinished";
    case JobAction::Current:
        return "current";
    case JobAction::Running:
        return "running";
    case JobAction::Get:
        return "get";
    case JobAction::Set:
        return "set";
    case JobAction::StartProgress:
        return "start progress";
    case JobAction::EndProgress:
        return "end progress";
    }
    // Only for a value outside the enumerators.
    return "?";
}

std::string CommandName(std::uint32_t command)
{
    std::string text = "command " + std::to_string(command);
    if (command == kCommandPause) return text + " (pause)";
    if (command == kCommandResume) return text + " (resume)";
    if (command == kCommandDelete) return text + " (delete)";
    return text;
}

// Item 201. False for a command the printer does not know.
bool RunCommand(JobList& list, PrintJob& job, std::uint32_t command)
{
    const std::string name = CommandName(command);
    // The bit blocks resume as well as pause, but not delete.
    const bool locked = (job.statusBits & kJobCannotPause) != 0;
    if (command == kCommandPause || command == kCommandResume) {
        if (locked) {
            NoteJobEvent(job, name + " ignored: the job cannot be paused (status 0x8)");
        } else if (command == kCommandResume && !IsPaused(job)) {
            NoteJobEvent(job, name + " ignored: the job is not paused");
        } else {
            // Only the paused bit changes. Pausing a job that is already paused leaves the bits as
            // they are, yet is still noted as an event.
            job.statusBits = command == kCommandPause ? job.statusBits | kJobPaused : job.statusBits & ~kJobPaused;
            NoteJobEvent(job, name);
        }
        // An ignored pause or resume also counts as known, so the client gets Ok and only the
        // job's events tell that nothing happened.
        return true;
    }
    if (command == kCommandDelete) {
        // The reason comes from an earlier Set of the delete-reason item, so a client that wants
        // it recorded has to send it before the delete command.
        const std::string reason = job.deleteReason ? Hex32(*job.deleteReason) : "none";
        EndJob(list, job.number, JobState::Deleted, name + ", reason " + reason);
        return true;
    }
    if (command >= kFirstQuietCommand && command <= kLastQuietCommand) {
        NoteJobEvent(job, name + " (taken, no effect)");
        return true;
    }
    NoteJobEvent(job, name + " refused: unknown command");
    return false;
}

// Checks the job first, then whether the item can be set, then the value, so a bad item for a
// finished job is answered with Nothing and not BadRequest.
Answer Set(JobList& list, const wire::JobRequest& request, const std::string& what)
{
    PrintJob* job = FindJob(list, request.job);
    if (job == nullptr || !IsUnfinished(*job)) return MakeAnswer(Outcome::Nothing, what + " -> no unfinished job");
    const std::optional<wire::ItemRule> rule = wire::FindItem(request.item);
    if (!rule || !rule->set) return MakeAnswer(Outcome::BadRequest, what + " -> the item cannot be set");
    const std::optional<std::uint32_t> value = wire::ReadLe32(request.value, 0);
    // The value must be readable as 32 bits and have exactly the item's size; surplus bytes are
    // refused, not ignored.
    if (!value || request.value.size() != rule->size)
        return MakeAnswer(Outcome::BadRequest,
                          what + " -> a value of " + std::to_string(request.value.size()) + " bytes");
    const std::string shown = what + " " + Hex32(*value);
    if (request.item == wire::kItemCommand) {
        const bool known = RunCommand(list, *job, *value);
        return MakeAnswer(known ? Outcome::Ok : Outcome::BadRequest,
                          shown + (known ? " -> ok" : " -> unknown command"));
    }
    if (request.item == wire::kItemDeleteReason) {
        job->deleteReason = *value;
        NoteJobEvent(*job, "delete reason " + Hex32(*value));
    } else {
        // Any settable item other than the two above ends up here, so a new one in the item rules
        // needs its own branch. With wait bits 0x5, a value of 0x4 leaves 0x1 pending; the
        // acknowledged bits gather up over several calls.
        job->waitBits &= ~*value;
        job->acknowledgedBits |= *value;
        NoteJobEvent(*job, "acknowledged wait " + Hex32(*value) + ", pending now " + Hex32(job->waitBits));
    }
    return MakeAnswer(Outcome::Ok, shown + " -> ok");
}

// Unlike Set, this also serves finished jobs that are still in the list. An unknown job and an
// item without a value both give Nothing; only the log text tells them apart.
Answer Get(JobList& list, const wire::JobRequest& request, const std::string& what)
{
    const PrintJob* job = FindJob(list, request.job);
    if (job == nullptr) return MakeAnswer(Outcome::Nothing, what + " -> no such job");
    std::optional<std::vector<std::uint8_t>> bytes = JobItemBytes(*job, request.item);
    if (!bytes) return MakeAnswer(Outcome::Nothing, what + " -> no value");
    // Takes the size before the bytes are moved out in the next statement.
    std::string log = what + " -> " + std::to_string(bytes->size()) + " bytes";
    return MakeAnswer(Outcome::Ok, std::move(log), std::move(*bytes));
}

} // namespace

// Gives an item's wire bytes, or nullopt when the item is unknown, cannot be read or has no value
// at present. Integers are little-endian.
std::optional<std::vector<std::uint8_t>> JobItemBytes(const PrintJob& job, std::uint32_t item)
{
    const std::optional<wire::ItemRule> rule = wire::FindItem(item);
    if (!rule || !rule->get) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    switch (item) {
    case wire::kItemSpoolerId:
        return Le32(job.spoolerId);
    case wire::kItemHost:
        // The resize fills with zeros, so whatever follows the copied name in the fixed-size item
        // is zero.
        bytes.resize(wire::kHostItemSize);
        bytes[0] = job.hostNameLength;
        bytes[1] = job.hostNameType;
        std::copy(job.hostName.begin(), job.hostName.end(), bytes.begin() + 2);
        return bytes;
    case wire::kItemPaperIds:
        // No count is sent; the item's length tells it, so two IDs make 4 bytes.
        for (const std::uint16_t id : job.paperIds) wire::AppendLe16(bytes, id);
        return bytes;
    case wire::kItemInkSet:
        // The count comes first, then a fixed number of code slots, with zeros after the last
        // code. For three codes that is 3, the codes, then zeros, so the item's size does not
        // depend on the ink set.
        wire::AppendLe16(bytes, static_cast<std::uint16_t>(job.inkSet.size()));
        for (std::size_t i = 0; i < wire::kMaxInkSetCodes; ++i)
            wire::AppendLe16(bytes, i < job.inkSet.size() ? job.inkSet[i] : 0);
        return bytes;
    case wire::kItemDocument:
        return JobTextItem(job.document);
    case wire::kItemPaperSource:
        return JobTextItem(job.paperTexts[static_cast<std::size_t>(PaperItem::Source)]);
    case wire::kItemMediaType:
        return JobTextItem(job.paperTexts[static_cast<std::size_t>(PaperItem::Media)]);
    case wire::kItemPaperSize:
        return JobTextItem(job.paperTexts[static_cast<std::size_t>(PaperItem::Size)]);
    case wire::kItemStatus:
        return Le32(job.statusBits);
    case wire::kItemSheets:
        // Two 32-bit values, 8 bytes in all: sheets printed, then the total. The progress item has
        // the same shape.
        bytes = Le32(SheetsPrinted(job));
        wire::AppendLe32(bytes, SheetsTotal(job));
        return bytes;
    case wire::kItemProgress:
        bytes = Le32(job.done);
        wire::AppendLe32(bytes, job.total);
        return bytes;
    case wire::kItemRemaining: {
        const std::optional<std::uint32_t> seconds = RemainingSeconds(job);
        // Without an estimate the item has no value, which Get reports as Nothing instead of
        // sending a misleading 0.
        if (!seconds) return std::nullopt;
        return Le32(*seconds);
    }
    case wire::kItemWaitReason:
        return Le32(job.waitBits);
    default:
        return std::nullopt;
    }
}

Answer HandleJobRequest(SimPrinter& printer, std::span<const std::uint8_t> payload, FaultKind fault)
{
    const std::optional<wire::JobRequest> request = wire::DecodeJobRequest(payload);
    if (!request) return MakeAnswer(Outcome::BadRequest, "job request that is no job request");
    std::string what = "job " + std::string(ActionName(request->action));
    // For Find the job field carries a spooler ID, not a job number, hence the decimal form here
    // and the separate lookup below.
    if (request->action == JobAction::Find)
        what += " spooler ID " + std::to_string(request->job);
    else if (request->action != JobAction::Unfinished && request->action != JobAction::Current)
        what += " " + HexNumber(request->job, 4);
    if (request->action == JobAction::Get || request->action == JobAction::Set)
        what += " item " + std::to_string(request->item);
    // Only Set may carry a value.
    if (request->action != JobAction::Set && !request->value.empty())
        return MakeAnswer(Outcome::BadRequest, what + " with unexpected bytes");
    // Placed after the checks, so a malformed request is still answered with BadRequest under this
    // fault, and before the switch, so no job is changed.
    if (fault == FaultKind::Empty) return MakeAnswer(Outcome::Nothing, what + " -> nothing (fault empty)");

    JobList& list = printer.jobs;
    switch (request->action) {
    case JobAction::Find: {
        const PrintJob* job = FindUnfinishedJob(list, request->job);
        if (job == nullptr) return MakeAnswer(Outcome::Nothing, what + " -> no unfinished job");
        return MakeAnswer(Outcome::Ok, what + " -> " + HexNumber(job->number, 4), Le32(job->number));
    }
    case JobAction::Unfinished: {
        const auto count = static_cast<std::uint32_t>(UnfinishedCount(list));
        return MakeAnswer(Outcome::Ok, what + " -> " + std::to_string(count), Le32(count));
    }
    case JobAction::Current: {
        const PrintJob* job = PrintingJob(list);
        // An idle printer answers Ok with job number 0, not Nothing.
        const std::uint32_t number = job != nullptr ? job->number : 0;
        return MakeAnswer(Outcome::Ok, what + " -> " + HexNumber(number, 4), Le32(number));
    }
    case JobAction::Running: {
        const PrintJob* job = FindJob(list, request->job);
        // An unknown job counts as not running: the answer is Ok with 0.
        const bool running = job != nullptr && IsUnfinished(*job);
        return MakeAnswer(Outcome::Ok, what + (running ? " -> yes" : " -> no"), Le32(running ? 1 : 0));
    }
    case JobAction::Get:
        return Get(list, *request, what);
    case JobAction::Set:
        return Set(list, *request, what);
    case JobAction::StartProgress:
    case JobAction::EndProgress: {
        PrintJob* job = FindJob(list, request->job);
        if (job == nullptr) return MakeAnswer(Outcome::Nothing, what + " -> no such job");
        // Start and end of progress leave only an event on the job; its state and counters stay
        // untouched, and finished jobs are accepted too.
        NoteJobEvent(*job, std::string(ActionName(request->action)));
        return MakeAnswer(Outcome::Ok, what + " -> ok");
    }
    }
    return MakeAnswer(Outcome::BadRequest, what);
}

} // namespace vigsim::printer
