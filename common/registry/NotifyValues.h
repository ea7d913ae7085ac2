#pragma once
// Names under a printer key that decide notifications.

namespace vig {

inline constexpr wchar_t kNotifyKeyName[] = L"Notify";
inline constexpr wchar_t kSoundNotifyEnableValue[] = L"SoundNotifyEnable";

} // namespace vig
