#include "window/InkCompanion.h"

#include "trace/TraceScope.h"

namespace vig {

void InkCompanion::ClearInkMonitorDisable() { TraceScope trace(L"InkCompanion::ClearInkMonitorDisable"); }
void InkCompanion::RemindInkOrder(const CPrinterStatus&) { TraceScope trace(L"InkCompanion::RemindInkOrder"); }
void InkCompanion::UpdateInkInformation(const CPrinterStatus*) {}
void InkCompanion::PopupInkMonitor(const CPrinterStatus*) { TraceScope trace(L"CDetail::PopupInkMonitor"); }

} // namespace vig
