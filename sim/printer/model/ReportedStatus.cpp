/*
 * Derives the status to send from the stored one and the printing job. It works on a copy, so the
 * job's traces vanish from replies once it ends.
 */
#include "ReportedStatus.h"

#include "../wire/SimWire.h"

namespace vigsim::printer {
namespace {

constexpr std::uint8_t kRecordReady = 1;
constexpr std::uint8_t kRecordPrinting = 11;

} // namespace

StatusFields ReportedStatus(const SimPrinter& printer)
{
    StatusFields status = printer.status;
    const PrintJob* job = PrintingJob(printer.jobs);
    if (job == nullptr) return status;
    if (!IsPaused(*job)) {
        // Only the ready values are replaced; another state, such as one set by hand, shows
        // through.
        if (status.printerState == kStateReady) status.printerState = kStatePrinting;
        if (status.recordStatus == kRecordReady) status.recordStatus = kRecordPrinting;
    }
    if (!status.rawFields.contains(kFieldJob)) {
        std::vector<std::uint8_t> field{0};
        wire::AppendLe32(field, job->spoolerId);
        field.insert(field.end(), job->hostName.begin(), job->hostName.end());
        status.rawFields[kFieldJob] = std::move(field);
    }
    return status;
}

} // namespace vigsim::printer
