#pragma once
// The spooler job queries of the library: whether a printer has a job at all, a job's data type,
// and whether the spooler still has a job. The first two are behind one seam because Wine's spooler
// cannot enumerate jobs (SpoolerJobsForTest.h); the third asks for one job by its ID, which Wine
// answers for the jobs of the asking process.

#include <windows.h>

#include <string>
#include <vector>

namespace vig {

enum class JobQueryResult { NoJob, HasJob, Failed };

// Level-2 enumeration of at most the first job of an open printer.
JobQueryResult QueryFirstJob(HANDLE printer);
// The level-1 data type of job `jobId`; false when the job cannot be read. `dataType` is empty when
// the spooler gives none.
bool QueryJobDataType(HANDLE printer, DWORD jobId, std::wstring& dataType);

// The IDs of every job of an open printer (level-2 enumeration); false when the spooler cannot list
// them.
bool QueryJobIds(HANDLE printer, std::vector<DWORD>& jobIds);

// Asks for the level-1 size of job `jobId`. The spooler no longer has the job when it needs no
// size or says the parameter is invalid; `needed` and `lastError` are what it said.
struct JobPresence {
    bool bGone = false;
    DWORD dwNeeded = 0;
    DWORD dwLastError = 0;
};
JobPresence QueryJobPresence(HANDLE printer, DWORD jobId);

} // namespace vig
