// PXINKPOP.EXE: the driver's ink-order pop-up program, simulated. The status monitor's ink-order
// reminder starts it with "/FU" and a parameter file (the printer, its driver, port and model, the
// mode "/T" and the inks' levels "/L", notify codes "/N" and colour codes "/IC"); the tray menu's
// ink-order item starts it the same way with "/MENU" in the file; the library's PrVendSameDrvs starts
// it with the options on its command line ("/A /T "MENU" /P ..."). It reads what it was given as the
// driver's program does, deletes the file, logs it (InkMonitorLog.h, PXINKPOP_LOG) and records the
// start as the launcher stand-in records its own (LaunchRecord.h), then calls the status-monitor
// library's PrVendiPopUp with those values, which shows the ink-order dialog until it is closed. The
// library is loaded by its full path, from this program's folder or else the system folder.
//
// Exit code: 0 PrVendiPopUp was called (or not, on purpose); 2 the library or its export was not
// found; 3 the parameter file could not be read.

#include "InkMonitorLog.h"
#include "LaunchRecord.h"
#include "LibraryBeside.h"
#include "Owned.h"
#include "ProgramOptions.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

// The library's record of the four texts, as the driver's program declares it.
struct PopUpTexts {
    LPCWSTR mode;
    LPCWSTR inkLeft;
    LPCWSTR notifyCode;
    LPCWSTR inkCode;
};
using PrVendiPopUpFunction = int(WINAPI*)(LPCWSTR printerName, LPCWSTR driverName, LPCWSTR portName, LPCWSTR modelId,
                                          const PopUpTexts* texts);

constexpr wchar_t kLibrary[] = L"vigcore.dll";

std::wstring Environment(const wchar_t* name)
{
    wchar_t value[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(name, value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(value, length) : std::wstring();
}

// For tests without the dialog: holds the mutex that the library holds while its dialog is open,
// until the test sets its release event (at most two minutes).
void HoldAsTheDialogWould(const vigsim::InkMonitorLog& log)
{
    const std::wstring mutexName = Environment(L"PXINKPOP_HOLD"), eventName = Environment(L"PXINKPOP_RELEASE");
    if (mutexName.empty() || eventName.empty()) return;
    const vigsim::OwnedHandle mutex(::CreateMutexW(nullptr, FALSE, mutexName.c_str()));
    const vigsim::OwnedHandle release(::CreateEventW(nullptr, TRUE, FALSE, eventName.c_str()));
    if (!mutex || !release) return;
    log.Line(L"hold", mutexName);
    const DWORD waited = ::WaitForSingleObject(release.Get(), 120000);
    log.Line(L"released", std::wstring(waited == WAIT_OBJECT_0 ? L"yes" : L"no"));
}

// "/T" names the mode; the tray menu's item says "/MENU" instead.
std::wstring Mode(const std::vector<vigsim::LauncherOption>& options)
{
    if (const std::optional<std::u16string> mode = vigsim::LastValue(options, u"T")) return vigsim::WideText(*mode);
    return vigsim::HasOption(options, u"MENU") ? L"MENU" : L"";
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const vigsim::InkMonitorLog log(L"PXINKPOP_LOG", L"PXINKPOP.LOG");
    const vigsim::LaunchRecord record;
    const std::wstring commandLine = ::GetCommandLineW();
    record.Text(L"LastCommandLine", commandLine);
    record.Text(L"LastRequest", L"InkOrderPopUp");
    vigsim::ProgramOptions read;
    if (!vigsim::ReadProgramOptions(commandLine, log, read)) {
        record.Text(L"LastOutcome", L"parameter file not found: " + read.fileName);
        return 3;
    }
    if (!read.fileName.empty()) {
        record.Text(L"LastFileName", read.fileName);
        record.Text(L"LastFileText", vigsim::WideText(read.fileText));
    }
    const std::vector<vigsim::LauncherOption>& options = read.options;
    const std::wstring printer = vigsim::OptionValue(options, u"P"), driver = vigsim::OptionValue(options, u"D"),
                       port = vigsim::OptionValue(options, u"O"), model = vigsim::OptionValue(options, u"M"),
                       mode = Mode(options), inkLeft = vigsim::OptionValue(options, u"L"),
                       notify = vigsim::OptionValue(options, u"N"), inkCodes = vigsim::OptionValue(options, u"IC");
    log.Line(L"auto", std::wstring(vigsim::HasOption(options, u"A") ? L"yes" : L"no"));
    log.Line(L"values", printer + L"|" + driver + L"|" + port + L"|" + model + L"|" + mode + L"|" + inkLeft + L"|" +
                            notify + L"|" + inkCodes);

    // A test that looks only at how the program was started keeps the dialog from opening.
    if (::GetEnvironmentVariableW(L"PXINKPOP_NOCALL", nullptr, 0) > 0) {
        HoldAsTheDialogWould(log);
        log.Line(L"outcome", L"not called (PXINKPOP_NOCALL)");
        record.Text(L"LastOutcome", L"not called (PXINKPOP_NOCALL)");
        return 0;
    }
    const vigsim::OwnedModule library(vigsim::LoadLibraryBeside(kLibrary, log));
    if (!library) {
        record.Text(L"LastOutcome", L"library not loaded");
        return 2;
    }
    const auto popUp = reinterpret_cast<PrVendiPopUpFunction>(
        reinterpret_cast<void*>(::GetProcAddress(library.Get(), "PrVendiPopUp")));
    if (!popUp) {
        log.Line(L"outcome", L"PrVendiPopUp missing");
        record.Text(L"LastOutcome", L"PrVendiPopUp missing");
        return 2;
    }
    const PopUpTexts texts{mode.c_str(), inkLeft.c_str(), notify.c_str(), inkCodes.c_str()};
    log.Line(L"call", L"PrVendiPopUp");
    const int result = popUp(printer.c_str(), driver.c_str(), port.c_str(), model.c_str(), &texts);
    log.Line(L"outcome", L"PrVendiPopUp returned " + std::to_wstring(result));
    record.Text(L"LastOutcome", L"PrVendiPopUp returned " + std::to_wstring(result));
    return 0;
}
