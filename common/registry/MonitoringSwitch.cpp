/*
 * Reads one number from the spooler's data for a printer and reduces it to yes or no, counting a
 * printer that cannot be opened as switched off.
 */
#include "registry/MonitoringSwitch.h"

#include "trace/TraceScope.h"
#include "win/Handles.h"
#include "win/WinText.h"

namespace vig {

bool IsMonitoringSwitchedOff(const std::wstring& printerName)
{
    TraceScope trace(L"IsMonitoringSwitchedOff");
    if (printerName.empty() || !FitsPathBuffer(printerName)) return true;
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ACCESS_USE};
    UniquePrinter printer;
    if (!::OpenPrinterW(const_cast<wchar_t*>(printerName.c_str()), printer.Put(), &defaults)) {
        trace.Print(L"OpenPrinter error : %s\n", printerName.c_str());
        return true;
    }
    DWORD type = 0;
    DWORD value = 0;
    DWORD needed = 0;
    const DWORD result = ::GetPrinterDataW(printer.Get(), const_cast<wchar_t*>(L"VIGSetting"), &type,
                                           reinterpret_cast<BYTE*>(&value), sizeof value, &needed);
    // Only a successful read of exactly four bytes holding 1 means off. A missing value, another
    // size or another number leaves monitoring on, unlike the failures above.
    const bool off = result == ERROR_SUCCESS && needed == sizeof value && value == 1;
    trace.Print(L"VIGSetting : %u\n", off ? 1u : 0u);
    return off;
}

} // namespace vig
