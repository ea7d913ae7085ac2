// vigsim-print: what the printer driver does when a document is printed, simulated. It spools a job
// on the printer, hands the job to the simulated printer (document name, pages, speed) through the
// simulator's control port, and opens the status window in progress mode with the job's request
// block, as a driver's print path does. It ends when the status window closes, and then removes
// its spooler job. The status-monitor library is found as the launcher stand-in finds it and bound
// at run time.
//
//   vigsim-print --doc NAME [--pages N] [--ppm N] [--printer NAME] [--sim-printer NAME]
//                [--control PORT] [--keys "KEY VALUE..."]
//
// --keys adds job keys of the simulator's "job start" (for example "wait cdtray": the job waits for
// the CD/DVD tray).
// Exit code: 0 the window ran and closed; 1 a step failed (the line printed says which); 2 a wrong
// command line.

#include "ConsoleText.h"
#include "DriverLookup.h"
#include "Owned.h"
#include "RequestBlock.h"
#include "SimulatorControl.h"

#include <windows.h>
#include <winspool.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using PrStartViewFunction = int(WINAPI*)(int viewType, LPCWSTR printerName, LPCWSTR driverName, LPCWSTR portName,
                                         LPCWSTR modelId, LPCWSTR datFileName, LPCWSTR resourceName,
                                         LPVOID requestBlock, DWORD blockSize);

constexpr int kProgressView = 3;
// The option word the driver's print path passes with a job.
constexpr std::uint32_t kJobOption = 1;

struct Options {
    std::wstring printer = L"NORVA PX-S100";
    std::wstring document;
    std::wstring simPrinter = L"local";
    std::wstring keys;      // more of the simulator's job keys, as "wait cdtray"
    long pages = 10;
    long ppm = 20;
    long controlPort = 9100;
};

const auto g_began = std::chrono::steady_clock::now();

double Elapsed() { return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_began).count(); }

void Say(const std::string& line) { std::printf("[%7.1f] %s\n", Elapsed(), line.c_str()); }

bool Number(const wchar_t* text, long low, long high, long& out)
{
    wchar_t* end = nullptr;
    const long value = std::wcstol(text, &end, 10);
    if (end == text || *end != L'\0' || value < low || value > high) return false;
    out = value;
    return true;
}

bool ParseOptions(int argc, wchar_t** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        if (i + 1 >= argc) return false;
        const wchar_t* value = argv[++i];
        if (arg == L"--printer") options.printer = value;
        else if (arg == L"--doc") options.document = value;
        else if (arg == L"--sim-printer") options.simPrinter = value;
        else if (arg == L"--keys") options.keys = value;
        else if (arg == L"--pages") { if (!Number(value, 1, 1000000, options.pages)) return false; }
        else if (arg == L"--ppm") { if (!Number(value, 0, 6000, options.ppm)) return false; }
        else if (arg == L"--control") { if (!Number(value, 1, 65535, options.controlPort)) return false; }
        else return false;
    }
    // The simulator's command language keeps a quoted word whole; a quote inside would end it.
    return !options.document.empty() && options.document.find(L'"') == std::wstring::npos &&
           options.keys.find_first_of(L"\r\n#") == std::wstring::npos &&
           options.simPrinter.find_first_of(L" \"") == std::wstring::npos;
}

// A job this program spooled and keeps open, so that the spooler reports it (Wine's spooler answers
// for a job only to the process that made it) until the job is removed.
class SpoolerJob {
public:
    SpoolerJob(const std::wstring& printer, const std::wstring& document)
    {
        PRINTER_DEFAULTSW access = {nullptr, nullptr, PRINTER_ACCESS_USE};
        if (!::OpenPrinterW(const_cast<wchar_t*>(printer.c_str()), m_printer.Receive(), &access)) return;
        DOC_INFO_1W info = {};
        info.pDocName = const_cast<wchar_t*>(document.c_str());
        info.pDatatype = const_cast<wchar_t*>(L"RAW");
        m_id = ::StartDocPrinterW(m_printer.Get(), 1, reinterpret_cast<BYTE*>(&info));
    }
    ~SpoolerJob()
    {
        if (m_id == 0) return;
        ::SetJobW(m_printer.Get(), m_id, 0, nullptr, JOB_CONTROL_DELETE);
        ::EndDocPrinter(m_printer.Get());
    }
    SpoolerJob(const SpoolerJob&) = delete;
    SpoolerJob& operator=(const SpoolerJob&) = delete;

    DWORD Id() const { return m_id; }

private:
    vigsim::OwnedPrinter m_printer;
    DWORD m_id = 0;
};

int Print(const Options& options)
{
    vigsim::StatusWindowTarget target{options.printer, {}, {}, {}, {}, {}, {}};
    std::wstring problem;
    if (!vigsim::FindStatusWindowTarget(target, problem)) {
        Say("the driver's files were not found: " + vigsim::Utf8(problem));
        return 1;
    }
    // The status window loads the progress library from this program's folder, and that library
    // reads the printers' mapping file beside itself unless BDAPISIM_INI names one: the driver's
    // copy is the one that describes the installed printers.
    if (::GetEnvironmentVariableW(L"BDAPISIM_INI", nullptr, 0) == 0) {
        const std::wstring mapping = target.libraryPath.substr(0, target.libraryPath.rfind(L'\\') + 1) + L"BDAPISIM.INI";
        ::SetEnvironmentVariableW(L"BDAPISIM_INI", mapping.c_str());
    }
    const vigsim::OwnedModule library(::LoadLibraryW(target.libraryPath.c_str()));
    const auto startView = library ? reinterpret_cast<PrStartViewFunction>(reinterpret_cast<void*>(
                                         ::GetProcAddress(library.Get(), "PrStartView")))
                                   : nullptr;
    if (!startView) {
        Say("the status-monitor library or its PrStartView is missing: " + vigsim::Utf8(target.libraryPath));
        return 1;
    }

    const SpoolerJob job(target.printerName, options.document);
    if (job.Id() == 0) {
        Say("the spooler took no job for \"" + vigsim::Utf8(target.printerName) + "\", error " +
            std::to_string(::GetLastError()));
        return 1;
    }
    Say("spooler job " + std::to_string(job.Id()) + " \"" + vigsim::Utf8(options.document) + "\" on \"" +
        vigsim::Utf8(target.printerName) + "\"");

    // The printer gets the job: the document's name, its pages, its paper, at the printer's speed.
    vigsim::SimulatorControl control;
    std::string error;
    if (!control.Connect(static_cast<std::uint16_t>(options.controlPort), error)) {
        Say(error);
        return 1;
    }
    const std::string command = "job start id " + std::to_string(job.Id()) + " doc \"" + vigsim::Utf8(options.document) +
                                "\" pages " + std::to_string(options.pages) + " ppm " + std::to_string(options.ppm) +
                                " host JOB" + std::to_string(job.Id()) +
                                (options.keys.empty() ? "" : " " + vigsim::Utf8(options.keys));
    std::string answer;
    if (!control.Command("printer " + vigsim::Utf8(options.simPrinter), answer) || !control.Command(command, answer)) {
        Say("the simulated printer refused the job: " + answer);
        return 1;
    }
    Say("printer " + vigsim::Utf8(options.simPrinter) + " took the job: " + command);

    std::vector<std::uint8_t> block = vigsim::JobRequestBlock(job.Id(), kJobOption);
    Say("PrStartView view type 3 for job " + std::to_string(job.Id()));
    const int result = startView(kProgressView, target.printerName.c_str(), target.driverName.c_str(),
                                 target.portName.c_str(), target.modelId.c_str(), target.profilePath.c_str(),
                                 target.resourcePath.c_str(), block.data(), static_cast<DWORD>(block.size()));
    Say("PrStartView returned " + std::to_string(result) + " (the status window closed)");
    return result == 0 ? 0 : 1;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs("usage: vigsim-print --doc NAME [--pages N] [--ppm N] [--printer NAME] [--sim-printer NAME]\n"
                   "                    [--control PORT] [--keys \"KEY VALUE...\"]\n",
                   stderr);
        return 2;
    }
    return Print(options);
}
