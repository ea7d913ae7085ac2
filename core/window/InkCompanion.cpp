/*
 * Default companion: clearing the disable state only traces, while an ink order builds its address
 * from the status, or from an empty StatusBuff when there is none, and opens it.
 */
#include "window/InkCompanion.h"

#include "order/InkStatusUrl.h"
#include "order/OpenBuyNowURL.h"
#include "status/CPrinterStatus.h"
#include "trace/TraceScope.h"

namespace vig {

void InkCompanion::ClearInkMonitorDisable() { TraceScope trace(L"InkCompanion::ClearInkMonitorDisable"); }
void InkCompanion::OpenInkOrder(HWND owner, const CPrinterStatus* status)
{
    TraceScope trace(L"InkCompanion::OpenInkOrder");
    const std::wstring levels =
        status ? order::GetInkStatusURL(*status, true) : order::GetInkStatusURL(StatusBuff{}, true);
    order::OpenBuyNowURL(owner, levels.c_str());
}

} // namespace vig
