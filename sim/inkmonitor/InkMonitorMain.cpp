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
#include "OptionText.h"
#include "ParameterFileBytes.h"
#include "Owned.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

using PrPackagePopUpFunction = int(WINAPI*)(LPCWSTR printerName, LPCWSTR driverName, LPCWSTR portName, LPCWSTR modelId,
                                            LPCWSTR inkNumber, LPCWSTR inkStatus);

constexpr DWORD kMaxFileBytes = 1u << 16; // a parameter file holds a few lines
constexpr wchar_t kLibrary[] = L"vigcore.dll";

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
std::u16string U16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }


std::wstring Folder(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring ProgramPath()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(path, length) : std::wstring();
}

std::wstring SystemFolder()
{
    wchar_t path[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryW(path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(path, length) + L"\\" : std::wstring();
}

// The library from this program's folder, else from the system folder; each by its full path.
HMODULE LoadLibraryBeside(const vigsim::InkMonitorLog& log)
{
    for (const std::wstring& folder : {Folder(ProgramPath()), SystemFolder()}) {
        if (folder.empty()) continue;
        const std::wstring path = folder + kLibrary;
        if (HMODULE module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
            log.Line(L"library", path);
            return module;
        }
    }
    log.Line(L"outcome", L"library not loaded");
    return nullptr;
}

std::wstring Value(const std::vector<vigsim::LauncherOption>& options, std::u16string_view name)
{
    return Wide(vigsim::LastValue(options, name).value_or(u""));
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const vigsim::InkMonitorLog log;
    const std::wstring commandLine = ::GetCommandLineW();
    log.Line(L"start", commandLine);
    std::vector<vigsim::LauncherOption> options = vigsim::ParseOptions(vigsim::SkipProgramName(U16(commandLine)));
    const std::optional<std::u16string> fileName = vigsim::LastValue(options, u"FU");
    if (fileName) {
        std::string bytes;
        if (!vigsim::ReadWholeFile(Wide(*fileName), kMaxFileBytes, bytes)) {
            log.Line(L"outcome", L"parameter file not read: " + Wide(*fileName));
            return 3;
        }
        const std::u16string text = vigsim::ParameterFileText(bytes);
        log.Line(L"file", Wide(*fileName));
        log.Line(L"text", Wide(text));
        const std::vector<vigsim::LauncherOption> fromFile = vigsim::ParseOptions(text);
        options.insert(options.end(), fromFile.begin(), fromFile.end());
        // The file is this program's now.
        ::DeleteFileW(Wide(*fileName).c_str());
    }
    const std::wstring printer = Value(options, u"p"), driver = Value(options, u"d"), port = Value(options, u"o"),
                       model = Value(options, u"m"), kind = Value(options, u"PS"), ink = Value(options, u"X");
    log.Line(L"popup", std::wstring(vigsim::HasOption(options, u"PPOP") ? L"yes" : L"no"));
    log.Line(L"values", printer + L"|" + driver + L"|" + port + L"|" + model + L"|" + ink + L"|" + kind);

    // A test that looks only at how the program was started keeps the package window from opening.
    if (::GetEnvironmentVariableW(L"PXINKMON_NOCALL", nullptr, 0) > 0) {
        log.Line(L"outcome", L"not called (PXINKMON_NOCALL)");
        return 0;
    }
    const vigsim::OwnedModule library(LoadLibraryBeside(log));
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
