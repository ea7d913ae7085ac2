#pragma once
// Meters that nobody owns any more but whose thread still follows a job (a job printed to a port
// file is followed to its end with no window). They are kept here until their thread has ended.

#include "progress/CProgressMeter.h"

#include <memory>

namespace vig {

// Takes the meter; meters handed over earlier whose thread has ended go now. The library stays
// loaded from the first hand-over on: a thread may still run its code.
void KeepUntilDone(std::unique_ptr<CProgressMeter> meter);

} // namespace vig
