#pragma once
// Whether a status of a printer pops up and plays a sound, by the user's choices in its key.

#include "registry/PollPrinterKey.h"

#include <windows.h>

#include <string>

namespace vig {

// popup: the "Notify" value named by `statusNumber` in three digits ("%03d"), 0 when missing.
// sound: "SoundNotifyEnable" (0 when missing) when popup is non-zero, else 0; the result is 0.
// When the printer's key cannot be found or opened: both 0, result 1. When it has no "Notify"
// sub-key: popup 0 and sound the unmasked "SoundNotifyEnable", result 1.
int DecideNotification(const std::wstring& printerName, const std::wstring& portName, int statusNumber,
                       DWORD& popup, DWORD& sound);
// The same in the key of a poll.
int DecideNotification(CPollPrinterKey& printerKey, int statusNumber, DWORD& popup, DWORD& sound);

} // namespace vig
