#include "order/InkOrderTarget.h"

#include "order/InkOrderSettings.h"
#include "registry/PrinterKeyPaths.h"
#include "registry/RegistryKey.h"
#include "registry/SpoolerPrinter.h"
#include "trace/TraceScope.h"
#include "win/ProgramPath.h"
#include "win/WinText.h"

#include <windows.h>

namespace vig::order {

namespace {

bool SamePathIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

} // namespace

int IsMyTargetPrinter(const std::wstring& printerName)
{
    TraceScope trace(L"IsMyTargetPrinter() : start");
    trace.Print(L"lpTarget = %s\n", printerName.c_str());
    PrinterSummary summary;
    const std::wstring driverName = QueryPrinterSummary(printerName, summary) ? summary.driverName : std::wstring();
    const std::wstring program = driverName.empty() ? std::wstring() : GetDepExe(printerName, driverName);
    trace.Print(L"strDepexeName = %s\n", program.c_str());
    if (program.empty()) {
        trace.Print(L"can't open resigtry. (V_RUN)\n");
        return 0;
    }
    const std::wstring caller = CallingProgramPath();
    if (caller.empty()) {
        trace.Print(L"can't get module name.\n");
        return 0;
    }
    if (!SamePathIgnoringCase(caller, program)) {
        trace.Print(L"can't match module name.\n");
        return 0;
    }
    trace.Print(L"IsMyTargetPrinter() : end\n");
    return 1;
}

std::wstring GetTargetPrinterKey(const std::wstring& printerName)
{
    RegistryKey list(HKEY_CURRENT_USER, kLocalPrinterListPath, KEY_READ);
    if (printerName.empty() || !list.Open()) return {};
    for (DWORD index = 0;; ++index) {
        const std::wstring name = list.EnumSubKey(index);
        if (name.empty()) return {};
        if (!FitsPathBuffer(name)) continue;
        RegistryKey printer(HKEY_CURRENT_USER, std::wstring(kLocalPrinterListPath) + L"\\" + name, KEY_READ);
        if (printer.Open() && printer.ReadString(kPrinterNameValue, L"") == printerName) return name;
    }
}

} // namespace vig::order
