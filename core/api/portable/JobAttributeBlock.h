#pragma once
// The printing side's job attribute block: whether a job prints to a port file, and its job id.
// Byte-only, so it is built and fuzzed natively too.

#include <cstddef>
#include <cstdint>

namespace vig {

struct PortFileJob {
    bool printsToPortFile = false;
    std::uint32_t jobId = 0;
};

// `block` holds `available` bytes; the block's own total size (its first field) is what is read,
// never more than `available`. A block whose total size is 0 (or that is shorter than its header)
// is no block.
PortFileJob ReadJobAttributeBlock(const std::uint8_t* block, std::size_t available);

} // namespace vig
