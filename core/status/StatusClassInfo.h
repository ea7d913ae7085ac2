#pragma once
// What CreateStatusObject gathers for one status: the classification, then the trouble-shooting
// choice that SetTroubleDialogInfo adds. The status object copies it.

#include "status/portable/StatusClassify.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace vig {

// Trouble-shooting kinds (dwType).
inline constexpr DWORD kTroubleNone = 0;
inline constexpr DWORD kTroubleResourcePage = 2;  // RCDATA 11010 + topic of the resource module
inline constexpr DWORD kTroubleInkUtility = 3;    // run "UtInkReplacementW"
inline constexpr DWORD kTroubleInkWindow = 4;     // open "WndInkReplacementW" with the ink-window parameter
inline constexpr DWORD kTroubleSetupUtility = 5;  // run "UtSetupfromVigW"
inline constexpr DWORD kTroublePaperJamWindow = 6; // open "WndMethodPaperJamW"

struct StatusClassInfo {
    StatusClassification cls;
    // The parsed buffer or null (points into `cls`).
    const StatusBuff* pStatusBuff() const { return cls.hasBuffer ? &cls.buffer : nullptr; }

    DWORD dwType = kTroubleNone;
    std::wstring text;
    // The trouble-shooting page: a resource of hTroubleModule (the module stays owned by whoever
    // made it current; the handle is valid while it is loaded).
    HRSRC hTrouble = nullptr;
    HMODULE hTroubleModule = nullptr;
    std::int16_t inkWindow = -1;
};

} // namespace vig
