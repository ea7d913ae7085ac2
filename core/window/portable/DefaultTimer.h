#pragma once
// The library's default monitoring interval, from the resource module's text: a number of seconds
// from 2 to 60; anything else (no number, 1, 61) gives 10.

namespace vig {

inline constexpr int kFallbackTimerSeconds = 10;

constexpr int ClampDefaultTimer(int seconds)
{
    return seconds > 60 || seconds < 2 ? kFallbackTimerSeconds : seconds;
}

} // namespace vig
