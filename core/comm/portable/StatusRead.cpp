/*
 * Turns the results of the two status calls into one fetch result, asking the reader's
 * StatusReading only where readers differ.
 */
#include "comm/portable/StatusRead.h"

namespace vig {

namespace {

int ReadFailure(const StatusReading& reading, int result, bool firstCall) noexcept
{
    if (result == kBdReportedApart) {
        if (reading.reportedApart == ReportedApart::Busy) return kFetchBusyOrNoMemory;
        if (reading.reportedApart == ReportedApart::BusyAtFirstCall && firstCall) return kFetchBusyOrNoMemory;
    }
    // BusyAtFirstCall reaches this line from the second call, so kWindowThreadReading then gives
    // kFetchFailed.
    return reading.failure == LibraryFailure::PassedOn ? result : kFetchFailed;
}

} // namespace

std::optional<int> ReadFirstStatusCall(const StatusReading& reading, int result, std::uint32_t asked) noexcept
{
    if (result == 0) return kFetchNoStatus;
    if (result < 0 && result != kBdMoreData) return ReadFailure(reading, result, true);
    // Looked at only after the result, so a failed call that left the size at 0 counts as a
    // failure, not as an empty answer.
    if (asked == 0) return reading.emptySize == EmptySize::NoStatus ? kFetchNoStatus : kFetchFailed;
    return std::nullopt;
}

int ReadSecondStatusCall(const StatusReading& reading, SizeStep step, int result) noexcept
{
    // Refused (a size beyond belief) or no memory: nothing was read, for want of room.
    if (step != SizeStep::Fetched) return kFetchBusyOrNoMemory;
    if (result == 0) return kFetchNoStatus;
    if (result < 0) return ReadFailure(reading, result, false);
    return kFetchReady;
}

} // namespace vig
