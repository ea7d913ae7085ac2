// Feeds arbitrary bytes to the reader of the printing side's job attribute block, in a buffer of
// exactly their size, so that any read past the block's end is caught.
#include "api/portable/JobAttributeBlock.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[size]);
    if (size != 0) std::memcpy(block.get(), data, size);
    const vig::PortFileJob job = vig::ReadJobAttributeBlock(block.get(), size);
    if (job.printsToPortFile) {
        // Only a whole block, as long as it says, can say so.
        std::uint32_t total = 0;
        if (size < 4) std::abort();
        std::memcpy(&total, block.get(), 4);
        if (total == 0 || total > size) std::abort();
    }
    return 0;
}
