/*
 * Runs a thread that wakes about every 100 ms, measures the time really passed and hands it to the
 * jobs of each printer, logging the lines that come back. It ends when the world stops or the
 * destructor sets m_stop.
 */
#include "JobClock.h"

#include <algorithm>

namespace vigsim::printer {
namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kStateError = 0;

} // namespace

JobClock::JobClock(SimWorld& world) : m_world(world)
{
    m_thread = std::thread([this] { Run(); });
}

JobClock::~JobClock()
{
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

bool PrinterCanPrint(const SimPrinter& printer)
{
    return printer.powered && printer.status.printerState != kStateError;
}

void JobClock::Run()
{
    auto last = std::chrono::steady_clock::now();
    while (!m_world.stopping && SleepUnless(m_stop, 100ms)) {
        // Whole milliseconds only; the rest is counted with the next tick.
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - last);
        // Advancing by the truncated value keeps the remainder: after 100.7 ms, 100 are counted
        // and 0.7 carry over.
        last += elapsed;
        std::lock_guard lock(m_world.mutex);
        for (SimPrinter& printer : m_world.printers.printers) {
            const auto ms = static_cast<std::uint32_t>(std::min<std::int64_t>(elapsed.count(), 60000));
            for (const std::string& line : TickJobs(printer.jobs, ms, PrinterCanPrint(printer)))
                m_world.log.Event(printer.name, line);
        }
    }
}

} // namespace vigsim::printer
