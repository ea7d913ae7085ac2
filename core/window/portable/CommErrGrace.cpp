/*
 * Stateless rules: the caller holds the grace flag and passes it in, and once the grace is over a
 * failure shows its own status.
 */
#include "window/portable/CommErrGrace.h"

#include "status/portable/StatusNumbers.h"
#include "window/portable/DialogTypeLayout.h"

namespace vig {

bool CommErrGraceAtStart(int dialogType, int disableTimeMs)
{
    return dialogType == kDialogTypeDetail && disableTimeMs != 0;
}

bool CommErrGraceEndsOn(int newType) { return newType != kDialogTypeDetail; }

int StatusDuringGrace(int failureStatus, bool graceOver) { return graceOver ? failureStatus : kStatusSearching; }

} // namespace vig
