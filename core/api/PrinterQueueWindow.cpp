/*
 * Forwards the open request to the shell, or to a replacement held in one process-wide atomic
 * pointer.
 */
#include "api/PrinterQueueWindow.h"

#include <shellapi.h>

#include <atomic>

namespace vig {
namespace {

std::atomic<PrinterCommandCall> g_testCall{nullptr};

} // namespace

void OpenPrinterQueueWindow(HWND owner, LPCWSTR printerName)
{
    // Loaded once into a local, so the pointer tested is the pointer called even if another thread
    // swaps it in between.
    const PrinterCommandCall call = g_testCall.load();
    if (call)
        call(owner, PRINTACTION_OPEN, printerName, nullptr, TRUE);
    else
        ::SHInvokePrinterCommandW(owner, PRINTACTION_OPEN, printerName, nullptr, TRUE);
}

void SetPrinterCommandForTest(PrinterCommandCall call) { g_testCall.store(call); }

} // namespace vig
