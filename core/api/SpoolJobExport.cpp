// PrDisplaySpoolJob: opens a printer's queue window.

#include "api/vigcore.h"

#include "api/PrinterQueueWindow.h"
#include "registry/UsrDatSession.h"
#include "trace/TraceScope.h"

extern "C" int WINAPI PrDisplaySpoolJob(LPCWSTR FriendlyName, HWND hwnd)
{
    vig::TraceScope trace(L"PrDisplaySpoolJob");
    trace.Print(L"FriendlyName = %s\n", FriendlyName ? FriendlyName : L"(null)");
    if (!FriendlyName || *FriendlyName == L'\0') return -1;
    // The queue window does without the driver's user-data session; it is opened for the driver's
    // sake only.
    const vig::UsrDatSession session(FriendlyName);
    vig::OpenPrinterQueueWindow(hwnd, FriendlyName);
    return 0;
}
