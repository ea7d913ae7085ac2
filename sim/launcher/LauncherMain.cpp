// VGRUN01.EXE: the driver's launcher program, simulated. It reads the options of its command line and
// of the parameter file named by "/FU", deletes that file (unless "/EF" names a log-on list), records
// what it was asked under HKEY_CURRENT_USER\Software\NORVA\SimLauncher, and opens the status window
// through the driver's status-monitor library when that is what the options ask for. Other requests
// are answered with a message box that closes itself (none when "Quiet" is 1). See README.md.
//
// Exit code: 0 done; 1 the status window could not start (PrStartView returned 1); 2 the library or
// its PrStartView was not found, or the printer's driver files were not; 3 the parameter file could
// not be read.

#include "DriverLookup.h"
#include "LaunchRecord.h"
#include "OptionText.h"
#include "ParameterFileBytes.h"
#include "Owned.h"
#include "TimedMessageBox.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

using vigsim::LauncherOption;
using vigsim::LauncherRequest;

using PrStartViewFunction = int(WINAPI*)(int viewType, LPCWSTR printerName, LPCWSTR driverName, LPCWSTR portName,
                                         LPCWSTR modelId, LPCWSTR datFileName, LPCWSTR resourceName,
                                         LPVOID requestBlock, DWORD blockSize);

constexpr int kPopupView = 1;
constexpr int kDetailView = 2;
constexpr unsigned kMessageSeconds = 10;
constexpr DWORD kMaxFileBytes = 1u << 20; // a parameter file holds a few lines

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
std::u16string U16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

std::wstring TempFolder()
{
    wchar_t folder[MAX_PATH] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH, folder);
    return length > 0 && length < MAX_PATH ? folder : L".\\";
}


// At the given name, else in the temporary folder (the library passes a bare name). The path read
// is returned; empty when neither could be read.
std::wstring ReadParameterFile(const std::wstring& name, std::string& bytes)
{
    if (vigsim::ReadWholeFile(name, kMaxFileBytes, bytes)) return name;
    const std::wstring inTemp = TempFolder() + name;
    if (vigsim::ReadWholeFile(inTemp, kMaxFileBytes, bytes)) return inTemp;
    return {};
}

std::vector<std::wstring> Describe(const std::vector<LauncherOption>& options)
{
    std::vector<std::wstring> lines;
    for (const LauncherOption& option : options)
        lines.push_back(Wide(option.name) + (option.value ? L"=" + Wide(*option.value) : std::wstring()));
    return lines;
}

std::wstring Value(const std::vector<LauncherOption>& options, std::u16string_view name)
{
    return Wide(vigsim::LastValue(options, name).value_or(u""));
}

int OpenStatusWindow(const vigsim::LaunchRecord& record, const std::vector<LauncherOption>& options)
{
    vigsim::StatusWindowTarget target{
        Value(options, u"P"), Value(options, u"D"), Value(options, u"O"), Value(options, u"M"), {}, {}, {}};
    std::wstring problem;
    if (!vigsim::FindStatusWindowTarget(target, problem)) {
        record.Text(L"LastOutcome", L"driver files not found: " + problem);
        return 2;
    }
    const vigsim::OwnedModule library(::LoadLibraryW(target.libraryPath.c_str()));
    if (!library) {
        record.Text(L"LastOutcome", L"library not loaded: " + target.libraryPath);
        return 2;
    }
    const auto startView =
        reinterpret_cast<PrStartViewFunction>(reinterpret_cast<void*>(::GetProcAddress(library.Get(), "PrStartView")));
    if (!startView) {
        record.Text(L"LastOutcome", L"PrStartView missing");
        return 2;
    }
    // "/V 1" asks for the pop-up (a session client that was told to pop up); anything else is the
    // detail view. The resource module is the driver's for the user's language when the record's
    // switch asks for it, else an empty name (the library then cannot start the window, and the
    // request ends at once, as the tray program's tests expect).
    const std::wstring resources = record.PassesResourceModule() ? target.resourcePath : std::wstring();
    const int viewType = Value(options, u"V") == L"1" ? kPopupView : kDetailView;
    record.Text(L"LastView", std::to_wstring(viewType) + L"|" + target.printerName + L"|" + target.driverName + L"|" + target.portName + L"|" +
                                 target.modelId + L"|" + target.profilePath + L"|" + resources + L"|" +
                                 target.libraryPath);
    const int result =
        startView(viewType, target.printerName.c_str(), target.driverName.c_str(), target.portName.c_str(),
                  target.modelId.c_str(), target.profilePath.c_str(), resources.c_str(), nullptr, 0);
    record.Number(L"LastViewResult", static_cast<DWORD>(result));
    record.Text(L"LastOutcome", L"PrStartView returned " + std::to_wstring(result));
    return result == 0 ? 0 : 1;
}

int Answer(const vigsim::LaunchRecord& record, LauncherRequest request, const std::vector<LauncherOption>& options)
{
    if (record.Quiet()) {
        record.Text(L"LastOutcome", L"message box not shown (Quiet)");
        return 0;
    }
    record.Text(L"LastOutcome", L"message box");
    const std::wstring printer = Value(options, u"P").empty() ? Value(options, u"O") : Value(options, u"P");
    vigsim::ShowTimedMessageBox(L"This stand-in of the launcher cannot show " +
                                    Wide(vigsim::RequestDescription(request)) + L" yet.\n\nPrinter: " + printer,
                                L"VGRUN01 (simulated launcher)", kMessageSeconds);
    return 0;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const vigsim::LaunchRecord record;
    const std::wstring commandLine = ::GetCommandLineW();
    record.Text(L"LastCommandLine", commandLine);

    std::vector<LauncherOption> options = vigsim::ParseOptions(vigsim::SkipProgramName(U16(commandLine)));
    const std::optional<std::u16string> fileName = vigsim::LastValue(options, u"FU");
    std::wstring filePath;
    if (fileName) {
        std::string bytes;
        filePath = ReadParameterFile(Wide(*fileName), bytes);
        if (filePath.empty()) {
            record.Texts(L"LastOptions", Describe(options));
            record.Text(L"LastOutcome", L"parameter file not found: " + Wide(*fileName));
            return 3;
        }
        const std::u16string text = vigsim::ParameterFileText(bytes);
        record.Text(L"LastFileName", filePath);
        record.Text(L"LastFileText", Wide(text));
        const std::vector<LauncherOption> fromFile = vigsim::ParseOptions(text);
        options.insert(options.end(), fromFile.begin(), fromFile.end());
    }
    record.Texts(L"LastOptions", Describe(options));
    // The file is the launcher's now, unless it belongs to a log-on entry that names it.
    if (!filePath.empty() && !vigsim::KeepsParameterFile(options)) ::DeleteFileW(filePath.c_str());

    const LauncherRequest request = vigsim::ClassifyRequest(options);
    record.Text(L"LastRequest", Wide(vigsim::RequestName(request)));
    if (request == LauncherRequest::StatusWindow) return OpenStatusWindow(record, options);
    return Answer(record, request, options);
}
