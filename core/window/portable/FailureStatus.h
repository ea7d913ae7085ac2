#pragma once
// The status a read that brought no reply shows: one rule for the status thread's results, the
// registry read's failure and the printing side's stored communication state.

#include "comm/portable/BdApiResults.h"
#include "status/portable/StatusNumbers.h"

namespace vig {

// `result`: a status thread's result (another model, communication failure reported, offline name
// their status) or any other failure. For the others the spooler decides first (`isOffline()`, asked
// only then, since asking opens the printer), then whether the model reports communication errors.
template <class IsOffline>
int StatusOfFailure(int result, bool reportErrors, IsOffline&& isOffline)
{
    switch (result) {
    case kPassOtherModel:
        return kStatusOtherModel;
    case kPassComReported:
        return kStatusCommunicationReported;
    case kPassOffline:
        return kStatusOffline;
    default:
        break;
    }
    if (isOffline()) return kStatusOffline;
    return reportErrors ? kStatusCommunicationReported : kStatusCommunicationQuiet;
}

// Statuses without ink levels to show: another model and the communication failures.
constexpr bool ShowsNoInk(int statusNumber)
{
    return statusNumber == kStatusOtherModel || statusNumber == kStatusCommunicationQuiet ||
           statusNumber == kStatusCommunicationReported;
}

} // namespace vig
