// Exports that prepare a printer's per-user registry values.

#include "api/vigcore.h"

#include "base/CBaseInfo.h"
#include "datfile/DriverPaths.h"
#include "registry/PrinterKeyLookup.h"
#include "registry/RegDefaults.h"
#include "trace/TraceScope.h"

namespace {

// For trace output only: a null pointer must not reach a %s.
const wchar_t* Shown(LPCWSTR text) { return text ? text : L"(null)"; }
bool IsEmpty(LPCWSTR text) { return !text || !*text; }

} // namespace

// Works in two stages: it sets the process-wide printer identity, then finds the printer's
// registry key and writes the defaults there. A failure in the second stage leaves the new
// identity in place.
extern "C" int WINAPI PrSetRegDefaultValue(LPCWSTR PrinterName, LPCWSTR DriverName, LPCWSTR PortName,
                                           LPCWSTR ModelID, LPCWSTR DatFileName)
{
    vig::TraceScope trace(L"PrSetRegDefaultValue()");
    trace.Print(L"PrinterName = %s, DriverName = %s, PortName = %s, ModelID = %s, DatFileName = %s\n",
                Shown(PrinterName), Shown(DriverName), Shown(PortName), Shown(ModelID), Shown(DatFileName));

    std::wstring datFile = IsEmpty(DatFileName) ? std::wstring() : std::wstring(DatFileName);
    // Without a data file from the caller, the path is worked out from driver and model, so both
    // must be given; the printer name is optional. If either is missing, datFile stays empty and
    // the call goes on.
    if (datFile.empty() && !IsEmpty(ModelID) && !IsEmpty(DriverName))
        vig::GetProfilePath({DriverName, ModelID, IsEmpty(PrinterName) ? L"" : PrinterName}, datFile);

    // datFile is passed, not DatFileName, so the identity gets the path found above.
    const int result = vig::CBaseInfo::Instance().SetPrinterInformation(PrinterName, DriverName, PortName, ModelID,
                                                                       datFile.c_str(), nullptr);
    trace.Print(L"SetPrinterInformation : Result : %d\n", result);
    if (result < 0) return 1;

    // The printer name wins: the port is used for the lookup only when the name is null or empty.
    const bool byPort = IsEmpty(PrinterName);
    if (byPort && IsEmpty(PortName)) {
        trace.Print(L"ERROR : PrinterName/PortName is NULL\n");
        return 1;
    }
    std::wstring keyPath;
    if (vig::GetTargetPrnKey(byPort ? PortName : PrinterName, byPort, keyPath) != vig::kTargetFound) {
        trace.Print(L"ERROR : GetTargetPrnKey Not Found!!\n");
        return 1;
    }
    trace.Print(L"Call : SetRegDefaultValue()\n");
    trace.Print(L"lpszDatFileName = %s, lpszModelID = %s, szRegName = %s\n", datFile.c_str(), Shown(ModelID),
                keyPath.c_str());
    // The result goes to the caller unchanged, so codes other than 0 and 1 can come from here.
    return vig::SetRegDefaultValue(datFile, ModelID, keyPath);
}

extern "C" int WINAPI PrReleaseRegistry(LPCWSTR PrinterName, LPCWSTR DriverName, LPCWSTR PortName, LPCWSTR ModelID)
{
    vig::TraceScope trace(L"PrReleaseRegistry()");
    trace.Print(L"PrinterName = %s, DriverName = %s, PortName = %s, ModelID = %s\n", Shown(PrinterName),
                Shown(DriverName), Shown(PortName), Shown(ModelID));
    // The data file and resource names are passed as null because this export does not take them.
    const int result =
        vig::CBaseInfo::Instance().SetPrinterInformation(PrinterName, DriverName, PortName, ModelID, nullptr, nullptr);
    trace.Print(L"SetPrinterInformation : Result : %d\n", result);
    return result >= 0 ? 0 : 1;
}
