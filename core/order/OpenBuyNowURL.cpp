#include "order/OpenBuyNowURL.h"

#include "trace/TraceScope.h"

namespace vig::order {

void OpenBuyNowURL(HWND, const wchar_t*)
{
    TraceScope trace(L"OpenBuyNowURL");
    trace.Print(L"OpenBuyNowURL() : start");
}

} // namespace vig::order
