#pragma once
// Opening a trace log that another writer holds at this very moment: each line reopens the file, and a
// writer holds it only while it writes one line, so a refused open is tried again for a few tens of
// milliseconds before the line is dropped. Any other failure (no folder, no access) gives up at once.

#include <windows.h>

namespace vig {

inline constexpr int kLogOpenTries = 25;
inline constexpr DWORD kLogOpenPauseMs = 2;
// Also bounded by time, as a pause may last a whole timer tick (about 16 ms) on Windows.
inline constexpr ULONGLONG kLogOpenPatienceMs = 60;

// `open` returns the opened file (false when refused); `refused` says whether the failure just seen
// was a sharing conflict.
template <typename Open, typename Refused>
auto OpenLogRetrying(Open open, Refused refused) -> decltype(open())
{
    auto file = open();
    const ULONGLONG start = ::GetTickCount64();
    for (int tries = 1; !file && tries < kLogOpenTries && refused(); ++tries) {
        if (::GetTickCount64() - start >= kLogOpenPatienceMs) break;
        ::Sleep(kLogOpenPauseMs);
        file = open();
    }
    return file;
}

} // namespace vig
