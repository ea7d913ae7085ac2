/*
 * Provides the sleep that the simulator's threads can be woken from by a flag.
 */
#include "SimWorld.h"

#include <algorithm>
#include <thread>

namespace vigsim::printer {

bool SleepUnless(const std::atomic<bool>& stop, std::chrono::milliseconds ms)
{
    const auto end = std::chrono::steady_clock::now() + ms;
    while (!stop.load()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= end) return true;
        // The last step is cut to what remains: 120 ms sleeps about 50, 50 and 20.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(end - now, std::chrono::milliseconds(50)));
    }
    return false;
}

} // namespace vigsim::printer
