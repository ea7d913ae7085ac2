#pragma once
// A request to a status window: the block a caller hands PrStartView for a print job, or another
// status window sends in WM_COPYDATA. It arrives from any process of the desktop, so it is read as
// hostile bytes (see portable/RecordBlock.h for the layout).

#include <cstddef>
#include <cstdint>

namespace vig {

enum class WindowRequestKind : int {
    Nothing = 1, // no job and a kind byte 8 (the sender asks for nothing), or there is no block
    Detail = 2,  // no job: show the detail layout
    AddJob = 3,  // a job ID other than 0 was read: follow that job
};

struct WindowRequest {
    WindowRequestKind kind = WindowRequestKind::Nothing;
    std::uint32_t jobId = 0;
    std::uint32_t option = 0;
};

// `available` is what the sender says it sent (cbData); the block's own size is read within it.
WindowRequest ReadRequestBlock(const std::uint8_t* block, std::size_t available);

} // namespace vig
