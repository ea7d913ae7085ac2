#pragma once
// The printer's answer about how many prints the remaining ink allows: "@BDC PS" CR LF, "IR:", two
// four-digit hex numbers and ";". The bytes come from the printer and are read only within `reply`.

#include <cstdint>
#include <span>

namespace vig {

struct InkRemaining {
    int result = -1; // 1 read; 0 not available ("NAVL", "BUSY", another reply); -1 short or no header
    int first = -1;  // the two counts, -1 unless the reply was read
    int second = -1;
};

InkRemaining ReadInkRemainingReply(std::span<const std::uint8_t> reply) noexcept;

} // namespace vig
