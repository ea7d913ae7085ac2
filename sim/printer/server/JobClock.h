#pragma once
// Lets time pass for the print jobs: a thread that, ten times a second, advances the printing job
// of every printer at its speed, under the printers' lock. A printer that is switched off or in
// its error state (0) holds its job still.

#include "SimWorld.h"

#include <atomic>
#include <thread>

namespace vigsim::printer {

class JobClock {
public:
    explicit JobClock(SimWorld& world);
    ~JobClock(); // stops and waits
    JobClock(const JobClock&) = delete;
    JobClock& operator=(const JobClock&) = delete;

private:
    void Run();

    SimWorld& m_world;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Whether a printer moves its job now.
bool PrinterCanPrint(const SimPrinter& printer);

} // namespace vigsim::printer
