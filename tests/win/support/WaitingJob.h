#pragma once
// A print job that waits at the simulated printer: spooled, started at the printer with its wait
// reasons pending, and followed by a real progress meter that notifies an owner window as the
// status window's does (WM_PROGRESSIF_WAIT once the job waits).

#include "RecordingWindow.h"
#include "SimulatedPrinters.h"
#include "SpooledJob.h"

#include "progress/CProgressMeter.h"

#include <windows.h>

#include <memory>
#include <string>

namespace vigtest {

class WaitingJob {
public:
    // `waits`: the printer's names of the wait reasons ("chip", "stacker,scrape"). True once the
    // owner was told that the job waits (within `ms`).
    bool Start(SimulatedPrinters& printers, const std::string& waits, RecordingWindow& owner, DWORD ms = 15000);

    DWORD Id() const { return m_dwId; }
    vig::CProgressMeter& Meter() { return m_Meter; }

private:
    std::unique_ptr<SpooledJob> m_pSpooled;
    DWORD m_dwId = 0;
    vig::CProgressMeter m_Meter;
};

} // namespace vigtest
