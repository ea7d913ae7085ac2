#pragma once
// The live printers and what every thread of the simulator shares.

#include "Logger.h"

#include "../model/SimPrinter.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace vigsim::printer {

struct SimWorld {
    std::mutex mutex;        // guards printers
    PrinterSet printers;
    std::atomic<bool> stopping{false};
    Logger log;
};

// Sleeps up to ms, in short steps, and returns early (false) once stop is set.
bool SleepUnless(const std::atomic<bool>& stop, std::chrono::milliseconds ms);

} // namespace vigsim::printer
