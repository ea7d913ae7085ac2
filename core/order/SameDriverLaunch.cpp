#include "order/SameDriverLaunch.h"

#include "datfile/DriverPaths.h"
#include "registry/SpoolerPrinter.h"
#include "resource/ModulePaths.h"
#include "resource/StartProgram.h"
#include "trace/TraceScope.h"
#include "win/ProgramPath.h"
#include "win/ShellOpen.h"
#include "win/WinText.h"

#include <windows.h>

#include <vector>

namespace vig::order {

namespace {

constexpr wchar_t kMenuMode[] = L"MENU";

// The driver's ink-shop library: a bare name is the driver's own file in its install folder.
bool IsSmartMode(const std::wstring& driverName, const std::wstring& modelId, TraceScope& trace)
{
    std::wstring library;
    if (!GetDriverKeyString(L"SMRT_VENDI", driverName, L"", library)) return false;
    trace.Print(L"dll name = %s\n", library.c_str());
    std::wstring path = library;
    if (!IsFullPath(library) && !JoinInstallPath({driverName, modelId, L""}, library, path)) return false;
    return IsExistingFile(path);
}

// A text that becomes a quoted option: one holding a double quote would end it early and add
// options of its own.
bool Quotable(const std::wstring& text) { return text.find(L'"') == std::wstring::npos; }

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

} // namespace

int ExecuteInkOrderWithSameDrivers(const std::wstring& driverName, const std::wstring& modelId,
                                   const std::wstring& mode)
{
    TraceScope trace(L"ExecuteInkOrderWithSameDrivers");
    trace.Print(L"ExecuteInkOrderWithSameDrivers() : start");
    trace.Print(L"DriverName = \"%s\"\n", driverName.c_str());
    trace.Print(L"ModelID = \"%s\"\n", modelId.c_str());
    trace.Print(L"Mode = \"%s\"\n", mode.c_str());
    if (mode != kMenuMode) return 0;
    const std::wstring self = CallingProgramPath();
    trace.Print(L"Myself Path = \"%s\"\n", self.c_str());
    if (self.empty() || driverName.empty() || !Quotable(driverName) || !Quotable(modelId)) return 0;
    const bool smart = IsSmartMode(driverName, modelId, trace);

    std::vector<ListedPrinter> printers;
    if (!ListPrinters(printers)) {
        trace.Print(L"EnumPrinters error : %d\n", static_cast<int>(::GetLastError()));
        return 0;
    }
    for (const ListedPrinter& printer : printers) {
        if (::lstrcmpiW(printer.driverName.c_str(), driverName.c_str()) != 0) continue;
        if (!Quotable(printer.printerName) || !Quotable(printer.portName)) {
            trace.Print(L"not started for \"%s\"\n", printer.printerName.c_str());
            continue;
        }
        // The program's path is quoted and also given as the application name, so that a path
        // with blanks can never start a shorter program's file.
        const std::wstring commandLine = Quoted(self) + (smart ? L" /ASMRT" : L" /A") + L" /T " + Quoted(mode) +
                                         L" /P " + Quoted(printer.printerName) + L" /O" + Quoted(printer.portName) +
                                         L" /D " + Quoted(driverName) + L" /M " + Quoted(modelId);
        StartProgram(commandLine, self);
    }
    return 1;
}

} // namespace vig::order
