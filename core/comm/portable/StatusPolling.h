#pragma once
// The status window's polling rules: what a stored communication state means for one pass, and how
// many seconds pass before the next one.

#include <cstdint>

namespace vig {

inline constexpr int kDefaultLocalIntervalSeconds = 5;
inline constexpr int kDefaultNetworkIntervalSeconds = 30;

// "ComStatus" 1 (a reply was stored) -> 1, 0 -> -1, 3 -> -2, 4 -> -3, 5 -> -4, anything else -> 0.
int ResultOfComStatus(std::uint32_t comStatus);

// 1 while a job prints (the printing side refreshes the state every second); otherwise the network
// interval when the open channel's mode has the network bit, else the local interval.
int SecondsToNextPass(bool printing, bool channelOpen, std::uint16_t channelMode, int localSeconds,
                      int networkSeconds);

} // namespace vig
