#include "api/CMonitorBuffer.h"

#include <atomic>
#include <memory>
#include <new>

namespace vig {

namespace {

std::unique_ptr<CMonitorBuffer> pMonitorBuffer;
std::atomic<bool> g_bSessionHoldsBinding{false};
// Printing-side threads of one process poll at the same time.
std::atomic<int> g_iRememberedRealStatusNo{-1};

} // namespace

CMonitorBuffer* MonitorBuffer() { return pMonitorBuffer.get(); }

bool OpenMonitorBuffer(HWND monitorWindow)
{
    // A session that is already open is kept unchanged, and the new monitorWindow is ignored.
    if (pMonitorBuffer) return true;
    pMonitorBuffer.reset(new (std::nothrow) CMonitorBuffer);
    if (!pMonitorBuffer) return false;
    pMonitorBuffer->hMonWnd = monitorWindow;
    return true;
}

void CloseMonitorBuffer() { pMonitorBuffer.reset(); }

// exchange returns the old value, so of two simultaneous callers just one sees the change.
bool TakeSessionBinding() { return !g_bSessionHoldsBinding.exchange(true); }
bool DropSessionBinding() { return g_bSessionHoldsBinding.exchange(false); }

std::atomic<int>& RememberedRealStatusNo() { return g_iRememberedRealStatusNo; }

} // namespace vig
