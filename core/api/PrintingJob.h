#pragma once
// A job that prints to a port file: the session is not opened for it, and the progress meter
// follows the job instead.

#include <windows.h>

namespace vig {

// True when the caller's job attribute block says the job prints to a port file; `jobId` gets
// the job's id. The block is copied (its first field is its size) before it is read.
bool IsPrintingPortFile(const void* jobInfo, DWORD& jobId);

// Hands the job to the progress meter, which follows it to its end. True when the meter could
// be started for the printer.
bool WaitForPrintingCompletion(LPCWSTR printerName, LPCWSTR portName, DWORD jobId);

} // namespace vig
