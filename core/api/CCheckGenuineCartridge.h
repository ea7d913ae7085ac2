#pragma once
// The genuine-cartridge query behind both exports: the printer's driver, port and model from the
// spooler and the registry, the driver's modules as the current ones, the model check, then the
// check of CAtlasWaitDlg; its outcome goes into the caller's two records, and nowhere on a failure
// (but the size, when it is too small).

#include "api/vigcore.h"

#include <windows.h>

namespace vig {

class TraceScope;

class CCheckGenuineCartridge {
public:
    // The record sizes the query needs.
    static constexpr DWORD kDetailSize = sizeof(GenuineDetail);

    // `useWindow` false runs the check without its window, and then shows no warning.
    int ProcMain(LPCWSTR printerName, GenuineAnswer* answer, GenuineDetail* detail, LPDWORD detailSize,
                 bool useWindow = true);
};

} // namespace vig
