#pragma once
// A test hook: the function named by HKCU\Software\NORVA\SimBDAPI "FaultIn" ends in an access
// violation as soon as it is called. "FaultKind" = "read" (default) reads through a null pointer,
// "raise" raises EXCEPTION_ACCESS_VIOLATION in software (for emulators that misreport real faults).

namespace vigsim::bdapi {

void FaultIfAsked(const wchar_t* function);

} // namespace vigsim::bdapi
