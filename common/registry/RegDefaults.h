#pragma once
// Filling a printer key with the defaults of its model profile.

#include <string>

namespace vig {

enum : int {
    kRegDefaultsDone = 0,
    kRegDefaultsKeyNotOpened = 1,
    kRegDefaultsNotifyFailed = 4,
};

// Overwrites "SoundNotifyEnable", "TrayIconEnable" and "TrayIconSelected" with the profile's numbers
// of section `modelId` (0 when missing), then fills the sub-key "Notify" from the section's "ITEMnnn"
// lines, "ITEMNUM" of them. A "Notify" value that already exists in an existing sub-key is kept, so
// the user's choices survive. 4 when "ITEMNUM" is missing or not positive, the section fills the
// 32,767-character buffer, or "Notify" cannot be created or written.
int SetRegDefaultValue(const std::wstring& profilePath, const std::wstring& modelId,
                       const std::wstring& printerKeyPath);

} // namespace vig
