#pragma once
// The two spooler job queries of the status code: whether a printer has a job at all, and a job's
// data type. They are the only job enumeration the library does, behind one seam because Wine's
// spooler cannot enumerate jobs (SpoolerJobsForTest.h).

#include <windows.h>

#include <string>

namespace vig {

enum class JobQueryResult { NoJob, HasJob, Failed };

// Level-2 enumeration of at most the first job of an open printer.
JobQueryResult QueryFirstJob(HANDLE printer);
// The level-1 data type of job `jobId`; false when the job cannot be read. `dataType` is empty when
// the spooler gives none.
bool QueryJobDataType(HANDLE printer, DWORD jobId, std::wstring& dataType);

} // namespace vig
