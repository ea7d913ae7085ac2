#pragma once
// A print job that this process has spooled and keeps open: the spooler knows it (and answers for
// it, which Wine's spooler does only for the process that created the job) until it is deleted.

#include "win/Handles.h"

#include <windows.h>

#include <string>

namespace vigtest {

class SpooledJob {
public:
    SpooledJob(const std::wstring& printerName, const std::wstring& documentName);
    // Deletes the job.
    ~SpooledJob();
    SpooledJob(const SpooledJob&) = delete;
    SpooledJob& operator=(const SpooledJob&) = delete;

    // 0 when the job could not be spooled.
    DWORD Id() const { return m_dwJobId; }
    // Deletes the job now; the spooler no longer reports it.
    void Delete();

private:
    vig::UniquePrinter m_printer;
    DWORD m_dwJobId = 0;
};

} // namespace vigtest
