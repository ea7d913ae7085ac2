#pragma once
// What a parsed status says about the media trays and the stacker, for the alerts that wait on them.
// Binary replies carry them: field 0x18 is a bit set of trays that are not where the job needs them
// (bit 0 the CD/DVD tray, bit 1 the paper-feeder tray), field 0x06 the stacker (1 open, 2 closed).
// Text replies carry neither: no tray is reported out of place and the stacker is unknown.

#include "status/portable/StatusBuff.h"

#include <cstdint>

namespace vig {

inline constexpr std::uint8_t kCdDvdTrayOutOfPlace = 0x01;
inline constexpr std::uint8_t kFeederTrayOutOfPlace = 0x02;

enum class StackerState : int { Unknown = 0, Open = 1, Closed = 2 };

// True when the reply reports the CD/DVD tray (or the paper-feeder tray) out of its printing place.
bool CdDvdTrayOutOfPlace(const StatusBuff& status) noexcept;
bool FeederTrayOutOfPlace(const StatusBuff& status) noexcept;

StackerState StackerStateOf(const StatusBuff& status) noexcept;

} // namespace vig
