#pragma once
// Values every printer key gets when it is registered.

#include <windows.h>

namespace vig {

inline constexpr wchar_t kSettingValue[] = L"Setting";
inline constexpr wchar_t kTimerValue[] = L"Timer";

inline constexpr DWORD kSettingInUse = 0;
// Marks a key that a clean-up is removing.
inline constexpr DWORD kSettingRemoving = 255;
// Local monitoring interval in seconds.
inline constexpr DWORD kDefaultTimer = 10;

} // namespace vig
