#pragma once
// The monitoring session of the process: at most one, opened by PrMonitoringStart and closed by
// PrMonitoringEnd. The record is not locked: callers use the session exports from one thread at a
// time. The printer identity they read is CBaseInfo's, which is safe across threads.

#include "registry/PrinterKeyCache.h"
#include "status/ModelProfileCache.h"

#include <windows.h>

#include <atomic>

namespace vig {

struct CMonitorBuffer {
    DWORD dwStatusChannelNo = 0;   // 0: no channel chosen
    WORD wChannelMode = 0;         // the mode the library reported for that channel; 0: not known
    int StatusChannelHandle = 0;   // 0 or less: not open
    HWND hMonWnd = nullptr;        // kept for the caller; nothing reads it back
    // What the session's status polls keep from one poll to the next (each locks itself).
    PrinterKeyCache printerKey;
    ModelProfileCache profile;
};

// The session record (pMonitorBuffer), null when no session is open.
CMonitorBuffer* MonitorBuffer();
// Opens the record when there is none; false only when it cannot be allocated.
bool OpenMonitorBuffer(HWND monitorWindow);
void CloseMonitorBuffer();

// Whether the session holds its own reference on the communication library's binding, which keeps
// the library loaded between the session's calls. Taking gives true only to the one caller that
// is to add the reference, dropping only to the one that is to release it, also when two threads
// start or end a session at once.
bool TakeSessionBinding();
bool DropSessionBinding();

// The real status number of the last successful status query of the process; -1 before the first.
// It outlives the session.
std::atomic<int>& RememberedRealStatusNo();

} // namespace vig
