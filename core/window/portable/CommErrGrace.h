#pragma once
// The grace after a detail window opens, during which a failed read shows "the status is being
// searched" instead of a communication error (the model's "CommErrDisableTime"). Byte-only, so it
// is tested natively.

namespace vig {

// Whether a window that starts in `dialogType` begins in the grace: only the detail layout, and
// only with a time.
bool CommErrGraceAtStart(int dialogType, int disableTimeMs);

// Whether the window's change to `newType` ends the grace: every layout but the detail one.
bool CommErrGraceEndsOn(int newType);

// The status a failure shows: `failureStatus`, or "being searched" while the grace runs.
int StatusDuringGrace(int failureStatus, bool graceOver);

} // namespace vig
