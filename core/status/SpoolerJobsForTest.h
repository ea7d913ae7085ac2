#pragma once
// Test-only: replaces the spooler's job queries of SpoolerJobs.h. Null restores the spooler's.

#include <windows.h>

#include <string>
#include <vector>

#include "status/SpoolerJobs.h"

namespace vig {

using FirstJobQuery = JobQueryResult (*)(HANDLE printer);
using JobDataTypeQuery = bool (*)(HANDLE printer, DWORD jobId, std::wstring& dataType);

void SetSpoolerJobQueriesForTest(FirstJobQuery firstJob, JobDataTypeQuery dataType);

} // namespace vig
