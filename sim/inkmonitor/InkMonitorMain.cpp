// PXINKMON.EXE: the driver's ink-monitor program, simulated. The status monitor starts it for a
// low-ink or ink-end notice with "/FU" and a parameter file naming the printer, its driver, port and
// model, the notice kind ("/PS") and the ink ("/X"). It reads the file as the driver's program does,
// deletes it, logs what it read (InkMonitorLog.h) and calls the status-monitor library's
// PrPackagePopUp with those values, which shows the ink's package window until it is closed. The
// library is loaded by its full path, from this program's folder or else the system folder.
//
// Exit code: 0 PrPackagePopUp was called; 2 the library or its export was not found; 3 the parameter
// file could not be read.

#include "InkMonitorLog.h"
#include "LibraryBeside.h"
#include "Owned.h"
#include "ProgramOptions.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

using PrPackagePopUpFunction = int(WINAPI*)(LPCWSTR printerName, LPCWSTR driverName, LPCWSTR portName, LPCWSTR modelId,
                                            LPCWSTR inkNumber, LPCWSTR inkStatus);

constexpr wchar_t kLibrary[] = L"vigcore.dll";

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const vigsim::InkMonitorLog log;
    vigsim::ProgramOptions read;
    if (!vigsim::ReadProgramOptions(::GetCommandLineW(), log, read)) return 3;
    const std::vector<vigsim::LauncherOption>& options = read.options;
    const std::wstring printer = vigsim::OptionValue(options, u"p"), driver = vigsim::OptionValue(options, u"d"),
                       port = vigsim::OptionValue(options, u"o"), model = vigsim::OptionValue(options, u"m"),
                       kind = vigsim::OptionValue(options, u"PS"), ink = vigsim::OptionValue(options, u"X");
    log.Line(L"popup", std::wstring(vigsim::HasOption(options, u"PPOP") ? L"yes" : L"no"));
    log.Line(L"values", printer + L"|" + driver + L"|" + port + L"|" + model + L"|" + ink + L"|" + kind);

    // A test that looks only at how the program was started keeps the package window from opening.
    if (::GetEnvironmentVariableW(L"PXINKMON_NOCALL", nullptr, 0) > 0) {
        log.Line(L"outcome", L"not called (PXINKMON_NOCALL)");
        return 0;
    }
    const vigsim::OwnedModule library(vigsim::LoadLibraryBeside(kLibrary, log));
    if (!library) return 2;
    const auto popUp = reinterpret_cast<PrPackagePopUpFunction>(
        reinterpret_cast<void*>(::GetProcAddress(library.Get(), "PrPackagePopUp")));
    if (!popUp) {
        log.Line(L"outcome", L"PrPackagePopUp missing");
        return 2;
    }
    log.Line(L"call", L"PrPackagePopUp");
    const int result = popUp(printer.c_str(), driver.c_str(), port.c_str(), model.c_str(), ink.c_str(), kind.c_str());
    log.Line(L"outcome", L"PrPackagePopUp returned " + std::to_wstring(result));
    return 0;
}
