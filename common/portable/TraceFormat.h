#pragma once
// Line prefixes of the two trace logs. The tick count is passed in so the formatting can be tested.

#include <cstdint>
#include <string>

namespace vig {

// "%04X;%04X;%5u:%02u.%03u; " followed by two blanks per nesting level (library log, UTF-16).
std::u16string FormatTracePrefix(std::uint32_t processId, std::uint32_t threadId, std::uint32_t tickMs,
                                 std::uint32_t depth);

// "%04X;%5u:%02u.%03u; " (tray log, narrow text).
std::string FormatTrayPrefix(std::uint32_t processId, std::uint32_t tickMs);

} // namespace vig
