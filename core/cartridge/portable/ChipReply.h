#pragma once
// The chip reply: what a printer answers the "ii" request for one cartridge.
//
//   "@BDC PS" CR LF, "II:" (or "ii:"), the format version in two hex digits, ";", then items of
//   a tag, ":", a value and ";" (PDY, PDM, IK1, IK2: two hex digits; IC1, IC2: four; LOG: text),
//   and a byte 0xFF or 0x0C where the next item would begin.
//
// A chip reply is printer input like any other: every read is checked against its end.

#include "cartridge/portable/ChipEntry.h"
#include "portable/TraceSink.h"

#include <cstdint>
#include <span>

namespace vig {

inline constexpr int kChipParsed = 1;
inline constexpr int kChipParseFailed = -1;

// Fills `entry` from the reply: kChipParsed, or kChipParseFailed with `entry` left as
// ResetChipEntry leaves it (a reply that fails half-way tells nothing).
int ParseChipReply(std::span<const std::uint8_t> reply, ChipEntry& entry, TraceSink* trace = nullptr);

} // namespace vig
