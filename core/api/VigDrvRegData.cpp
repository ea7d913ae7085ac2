/*
 * Looks up the printer's driver name, builds the driver key from it and reads the value through a
 * CDatReader.
 */
#include "api/VigDrvRegData.h"

#include "api/CGetPrinterStatus.h"
#include "datfile/CDatReader.h"
#include "datfile/DriverPaths.h"
#include "registry/SpoolerPrinter.h"
#include "trace/TraceScope.h"

namespace vig {

int GetVigDrvRegData(const std::wstring& printerName, const wchar_t* valueName, std::wstring& value)
{
    TraceScope trace(L"GetVigDrvRegData");
    // Cleared first, so no old text survives a failure.
    value.clear();
    PrinterSummary summary;
    if (!QueryPrinterSummary(printerName, summary) || summary.driverName.empty()) return kQueryNoDriver;
    CDatReader cDatReader;
    // A data file that cannot be loaded still gives 0 with an empty value.
    if (cDatReader.LoadByPrinter(printerName))
        value = cDatReader.GetPrivateRegString(DriverKeyPath(summary.driverName), valueName);
    trace.Print(L"cDatReader.GetPrivateRegString : strValue : %s\n", value.c_str());
    return 0;
}

} // namespace vig
