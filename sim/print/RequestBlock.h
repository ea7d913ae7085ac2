#pragma once
// The request block a driver's print path hands to the status window with a job: a 24-byte header,
// a table of 16-byte records, then the records' UTF-16 texts and the byte area. Numbers are
// little-endian.

#include <cstdint>
#include <vector>

namespace vigsim {

// Asks the window to follow the spooler job `jobId` with the option word `option`.
std::vector<std::uint8_t> JobRequestBlock(std::uint32_t jobId, std::uint32_t option);

} // namespace vigsim
