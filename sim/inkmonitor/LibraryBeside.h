#pragma once
// How the driver programs' stand-ins load the status-monitor library: by its full path, from the
// program's own folder (the driver directory) or else from the system folder.

#include "InkMonitorLog.h"

#include <windows.h>

namespace vigsim {

// The library `fileName`; logs "library PATH" or "outcome library not loaded". Null when not loaded.
HMODULE LoadLibraryBeside(const wchar_t* fileName, const InkMonitorLog& log);

} // namespace vigsim
