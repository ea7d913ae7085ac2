#include "order/CheckInkOrderReg.h"

#include "registry/InkOrderKey.h"
#include "registry/UsrDatRegistry.h"
#include "trace/TraceScope.h"

#include <windows.h>

namespace vig::order {

namespace {

constexpr int kWaits = 3;
constexpr DWORD kWaitMs = 1000;

bool OpensThroughUsrDat(const std::wstring& path)
{
    UsrDatRegistry key(path, KEY_READ);
    return key.Open();
}

} // namespace

int CheckInkOrderReg(const std::wstring& driverName)
{
    TraceScope trace(L"CheckInkOrderReg");
    trace.Print(L"CheckInkOrderReg() : start");
    const std::wstring path = InkOrderKeyPath(driverName);
    trace.Print(L"Check key name : %s\n", path.c_str());
    if (InkOrderOffered(driverName)) {
        trace.Print(L"Key is found.\n");
        trace.Print(L"CheckInkOrderReg() : end\n");
        return 1;
    }
    trace.Print(L"Key is not found.\n");
    bool found = false;
    for (int wait = 1; wait <= kWaits && !found && !driverName.empty(); ++wait) {
        trace.Print(L"Wait 1000ms x %d.\n", wait);
        ::Sleep(kWaitMs);
        found = OpensThroughUsrDat(path);
        if (found) trace.Print(L"Key is found.\n");
    }
    trace.Print(L"CheckInkOrderReg() : end2\n");
    return found ? 1 : 0;
}

} // namespace vig::order
