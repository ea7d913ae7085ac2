/*
 * Rates a driver's bidirectional module from 1 to 4, using the version number in the printer's
 * data first and the library file name if there is no number. The constructor reads both values
 * and hands them to Judge, which needs no printer and can be called alone.
 */
#include "comm/CCheckBid.h"

#include "datfile/CDatReader.h"
#include "datfile/DriverPaths.h"
#include "trace/TraceScope.h"

namespace vig {

int CCheckBid::Judge(long bdapiVersion, const std::wstring& libraryFile)
{
    // 0 and -1 count as no version. Any other number decides alone: 7 gives 4, and -2 falls
    // through to 1.
    if (bdapiVersion != 0 && bdapiVersion != -1) {
        if (bdapiVersion >= 4) return 4;
        if (bdapiVersion == 3) return 3;
        if (bdapiVersion == 2) return 2;
        return 1;
    }
    // The name may hold more than the tag, so "BDAPI3X.DLL" gives 3; the comparison is
    // case-sensitive.
    if (libraryFile.find(L"BDAPI4") != std::wstring::npos) return 4;
    if (libraryFile.find(L"BDAPI3") != std::wstring::npos) return 3;
    if (libraryFile.find(L"BDAPI2") != std::wstring::npos) return 2;
    return 1;
}

CCheckBid::CCheckBid(const wchar_t* driverName, const wchar_t* printerName)
{
    TraceScope trace(L"CCheckBid::CCheckBid");
    trace.Print(L"CCheckBid::CCheckBid : lpDriverName : %s\n", driverName ? driverName : L"(null)");
    trace.Print(L"CCheckBid::CCheckBid : lpPrinterName : %s\n", printerName ? printerName : L"(null)");
    if (!driverName || !*driverName || !printerName || !*printerName) return;
    CDatReader reader;
    long version = -1;
    std::wstring file;
    // If loading fails, version stays -1 and Judge returns 1.
    if (reader.LoadByPrinter(printerName)) {
        version = reader.GetPrivateRegDword(DriverKeyPath(driverName), L"BDAPI_VERSION");
        file = reader.GetPrivateRegString(DriverKeyPath(driverName), L"BDAPI32");
    }
    trace.Print(L"CCheckBid::JudgementBiDirectionalModule : BDAPI Version : %d\n", static_cast<int>(version));
    m_iLevel = Judge(version, file);
}

} // namespace vig
