// Looking at the print jobs: show jobs, and the jobs line of show.

#include "CommandCall.h"
#include "Numbers.h"

#include "../model/ReportedStatus.h"

namespace vigsim::printer {
namespace {

// Adds the quotes only; a quote or backslash inside the text is not escaped.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Hex32(std::uint32_t value) { return HexNumber(value, 8); }

// The enum value of item indexes paperIds and paperTexts alike, so the two arrays must keep the
// order of PaperItem. An id of 0x1A comes out as "source 0x001A" followed by the quoted text.
std::string Paper(const PrintJob& job, PaperItem item, const char* name)
{
    const auto i = static_cast<std::size_t>(item);
    return std::string(name) + " " + HexNumber(job.paperIds[i], 4) + " " + Quoted(job.paperTexts[i]);
}

std::string Remaining(const PrintJob& job)
{
    const std::optional<std::uint32_t> seconds = RemainingSeconds(job);
    // An absent estimate differs from zero: nothing known prints "not known", while 0 prints "0
    // s". The " (set)" suffix depends on the mode alone.
    std::string text = seconds ? std::to_string(*seconds) + " s" : "not known";
    if (job.remainingMode == RemainingMode::Fixed) text += " (set)";
    return text;
}

std::string Host(const PrintJob& job)
{
    std::string name;
    std::string hex;
    // Both limits are needed: hostNameLength is a value of its own and may be larger than the
    // bytes held. The line below prints that length as stored, even when fewer bytes follow it.
    for (std::size_t i = 0; i < job.hostName.size() && i < job.hostNameLength; ++i) {
        const std::uint8_t b = job.hostName[i];
        // Bytes outside printable ASCII become dots in the name, so the hex list after it is what
        // tells them apart.
        name += b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.';
        hex += (hex.empty() ? "" : " ") + HexByte(b).substr(2);
    }
    return "length " + std::to_string(job.hostNameLength) + ", type " + std::to_string(job.hostNameType) + ", name " +
           Quoted(name) + (hex.empty() ? "" : " (" + hex + ")");
}

std::string InkSet(const PrintJob& job)
{
    // An empty set reads "0 codes"; two codes read "2:" followed by both values.
    std::string text = std::to_string(job.inkSet.size()) + (job.inkSet.empty() ? " codes" : ":");
    for (const std::uint16_t code : job.inkSet) text += " " + HexNumber(code, 4);
    return text;
}

void ShowJob(CommandCall& call, const PrintJob& job)
{
    call.Say(DescribeJobNumber(job) + ": " + std::string(JobStateName(job.state)) + (IsPaused(job) ? ", paused" : ""));
    call.Say(Label("document") + Quoted(job.document));
    call.Say(Label("paper") + Paper(job, PaperItem::Source, "source") + ", " + Paper(job, PaperItem::Media, "media") +
             ", " + Paper(job, PaperItem::Size, "size"));
    // A rate of zero pages a minute marks a job that is moved by steps, so no rate is printed for
    // it.
    call.Say(Label("progress") + std::to_string(job.done) + " of " + std::to_string(job.total) + " pages, " +
             (job.pagesPerMinute ? std::to_string(job.pagesPerMinute) + " pages a minute" : "moved by steps") +
             ", remaining " + Remaining(job));
    call.Say(Label("sheets") + std::to_string(SheetsPrinted(job)) + " of " + std::to_string(SheetsTotal(job)) +
             (job.sheets ? "" : " (one a page)"));
    call.Say(Label("status") + Hex32(job.statusBits) + (IsPaused(job) ? " (paused)" : "") +
             ((job.statusBits & kJobCannotPause) ? " (cannot pause)" : ""));
    call.Say(Label("wait") + Hex32(job.waitBits) + " pending, " + Hex32(job.acknowledgedBits) + " acknowledged");
    call.Say(Label("host") + Host(job));
    call.Say(Label("ink set") + InkSet(job));
    // Only the first event carries the label; later ones get a blank label of the same width,
    // which keeps the column aligned. Without events no line appears.
    for (std::size_t i = 0; i < job.events.size(); ++i) call.Say(Label(i == 0 ? "events" : "") + job.events[i]);
}

} // namespace

void ShowJobs(CommandCall& call, const SimPrinter& printer)
{
    if (printer.jobs.jobs.empty()) return call.Say("printer " + printer.name + ": no jobs");
    call.Say("printer " + printer.name + ": " + JobSummary(printer));
    for (const PrintJob& job : printer.jobs.jobs) ShowJob(call, job);
}

// Shared by the head line of ShowJobs and the jobs line of ShowPrinter, so a change here alters
// both.
std::string JobSummary(const SimPrinter& printer)
{
    const JobList& jobs = printer.jobs;
    std::string text = std::to_string(UnfinishedCount(jobs)) + " unfinished";
    if (const PrintJob* job = PrintingJob(jobs)) {
        text += ", " + DescribeJobNumber(*job) + " printing " + std::to_string(job->done) + " of " +
                std::to_string(job->total) + (IsPaused(*job) ? ", paused" : "");
        // The same call feeds CommandDump, so the state compared here is the one an encoded reply
        // carries. The extra text appears only when it differs from the stored state.
        const StatusFields reported = ReportedStatus(printer);
        if (reported.printerState != printer.status.printerState)
            text += "; replies say state " + HexByte(*reported.printerState);
    }
    return text;
}

} // namespace vigsim::printer
