#pragma once
// The printer's queue window, as the shell opens it. The shell's call is the one seam here: under
// Wine it aborts the process, so tests put their own in its place.

#include <windows.h>

namespace vig {

// Asks the shell to run its open-printer command on `printerName`, owned by `owner` and modal.
void OpenPrinterQueueWindow(HWND owner, LPCWSTR printerName);

// Test-only: the call in place of the shell's (null restores the shell's).
using PrinterCommandCall = BOOL(WINAPI*)(HWND owner, UINT action, LPCWSTR printer, LPCWSTR other, BOOL modal);
void SetPrinterCommandForTest(PrinterCommandCall call);

} // namespace vig
