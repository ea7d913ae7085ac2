/*
 * Supplies default bodies that touch neither the window nor the status, so a null status pointer
 * is accepted here and a derived class need override only the calls it serves.
 */
#include "window/InkCompanion.h"

#include "trace/TraceScope.h"

namespace vig {

void InkCompanion::ClearInkMonitorDisable() { TraceScope trace(L"InkCompanion::ClearInkMonitorDisable"); }
void InkCompanion::RemindInkOrder(const CPrinterStatus&) { TraceScope trace(L"InkCompanion::RemindInkOrder"); }
// The one call here that leaves no trace.
void InkCompanion::UpdateInkInformation(const CPrinterStatus*) {}
void InkCompanion::OpenInkOrder(const CPrinterStatus*) { TraceScope trace(L"InkCompanion::OpenInkOrder"); }
void InkCompanion::OpenInkInformation(const std::wstring& datFileName, const std::wstring& printerName)
{
    TraceScope trace(L"InkCompanion::OpenInkInformation");
    trace.Print(L"DatFileName : %s, PrinterName : %s\n", datFileName.c_str(), printerName.c_str());
}
// Traced under CDetail, so look for that name in the log.
void InkCompanion::PopupInkMonitor(const CPrinterStatus*) { TraceScope trace(L"CDetail::PopupInkMonitor"); }

} // namespace vig
