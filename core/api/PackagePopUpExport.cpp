// PrPackagePopUp: the package pop-up of one ink, called by the driver's ink-monitor program.

#include "api/vigcore.h"
#include "order/CallPackagePopUp.h"
#include "registry/UsrDatSession.h"
#include "trace/TraceScope.h"

namespace {

// Turns null strings into empty ones and hands the six texts to the order code's pop-up call,
// inside a user-data session keyed by the driver name; the result is 1 whatever the pop-up call
// did.
const wchar_t* Safe(LPCWSTR text) { return text ? text : L""; }

} // namespace

extern "C" int WINAPI PrPackagePopUp(LPCWSTR PrinterName, LPCWSTR DriverName, LPCWSTR PortName, LPCWSTR ModelID,
                                     LPCWSTR InkNumber, LPCWSTR InkStatus)
{
    vig::TraceScope trace(L"PrPackagePopUp");
    trace.Print(L"PrPackagePopUp\n");
    // Named, so that it lives until the function returns and therefore spans the pop-up call.
    const vig::UsrDatSession session(vig::UsrDatRegistry::kByDriver, Safe(DriverName));
    vig::order::CallPackagePopUp(
        {Safe(PrinterName), Safe(DriverName), Safe(PortName), Safe(ModelID), Safe(InkNumber), Safe(InkStatus)});
    return 1;
}
