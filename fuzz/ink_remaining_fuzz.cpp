// Feeds arbitrary bytes, in a buffer of exactly their size, to the readers of what the printer and
// the resource module hand the status window's actions: the "IR:" answer, the job-reset answer and
// the trouble-shooting steps.
#include "window/portable/InkRemainingReply.h"
#include "window/portable/ResetReply.h"
#include "window/portable/TroubleSteps.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[size]);
    if (size != 0) std::memcpy(copy.get(), data, size);
    const std::span<const std::uint8_t> bytes(copy.get(), size);
    const vig::InkRemaining read = vig::ReadInkRemainingReply(bytes);
    // Counts come only with a whole answer, and are 16-bit.
    if (read.result == 1 && (size < 21 || read.first < 0 || read.first > 0xFFFF || read.second < 0 ||
                             read.second > 0xFFFF))
        std::abort();
    if (read.result != 1 && (read.first != -1 || read.second != -1)) std::abort();
    (void)vig::ClassifyResetReply(bytes);
    const vig::TroubleSteps steps = vig::ReadTroubleSteps(bytes);
    if (2 + steps.steps.size() * 8 > size && !steps.steps.empty()) std::abort();
    return 0;
}
