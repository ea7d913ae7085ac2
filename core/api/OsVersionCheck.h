#pragma once
// The system's generation as the one-shot status query judges it: whether the communication
// library is loaded from the driver's folder depends on it.

#include <windows.h>

namespace vig {

enum : int {
    kOsOther = 0,
    kOsWin95 = 1,
    kOsWin95Osr2 = 2,
    kOsWin98 = 3,
    kOsWinNT351 = 4,
    kOsWinNT4 = 5,
    kOsWin2000OrLater = 6,
};

// The classification of a version as GetVersionEx reports it.
int ClassifyOsVersion(DWORD platformId, DWORD major, DWORD minor, DWORD build);

// The running system's classification; traces its name.
int CheckOSVersion();

} // namespace vig
