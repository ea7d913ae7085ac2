// Feeds arbitrary bytes to the reader of a status window's request block, in a buffer of exactly
// their size, so that any read past what was sent is caught.
#include "window/portable/RequestBlock.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[size]);
    if (size != 0) std::memcpy(block.get(), data, size);
    const vig::WindowRequest request = vig::ReadRequestBlock(block.get(), size);
    // A job can only come from a whole block.
    if (request.kind == vig::WindowRequestKind::AddJob && (size < 24 || request.jobId == 0)) std::abort();
    return 0;
}
