#include "window/InkCompanion.h"

#include "trace/TraceScope.h"

namespace vig {

void InkCompanion::ClearInkMonitorDisable() { TraceScope trace(L"InkCompanion::ClearInkMonitorDisable"); }
void InkCompanion::OpenInkOrder(const CPrinterStatus*) { TraceScope trace(L"InkCompanion::OpenInkOrder"); }

} // namespace vig
