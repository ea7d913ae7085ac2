#pragma once
// The offline printer's cancel button: the spooler's jobs that the progress meter follows are
// deleted from the spooler and leave the meter's list.

#include <string>

namespace vig {

class CProgressMeter;

// Deletes, one at a time, each spooler job of the printer that the meter lists, until no listed job
// is left in the spooler; gives how many were deleted.
int DeleteFollowedSpoolerJobs(const std::wstring& printerName, CProgressMeter& meter);

} // namespace vig
