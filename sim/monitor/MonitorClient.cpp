// vigsim-monitor: a printing-side program as the status monitor's callers write one. It opens a
// monitoring session on a printer through vigcore's exports and polls the status at the interval
// the library gives, printing each result as it comes. When a status asks for a pop-up, it has the
// driver's launcher open the status window as a pop-up. It knows nothing of the library's insides.

#include "ConsoleText.h"

#include <windows.h>
#include <winspool.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <thread>

namespace {

using DefaultsFn = int(WINAPI*)(LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR);
using StartFn = int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPVOID);
using ChannelFn = int(WINAPI*)(LPDWORD);
using NoArgFn = int(WINAPI*)();
using TimerFn = int(WINAPI*)(DWORD, LPDWORD);
using StatusFn = int(WINAPI*)(int, LPDWORD, LPDWORD, LPDWORD, LPINT, LPINT);

// Defaults hold unless the command line replaces them. PopupLauncher keeps a reference to this
// object, so it must outlive that one.
struct Options {
    std::wstring printer = L"NORVA PX-S100";
    std::wstring driver = L"NORVA PX-S100 Series";
    std::wstring port = L"USB001";
    std::wstring model = L"PX-S100";
    std::wstring library = L"vigcore.dll";
    std::wstring launcher; // empty: VGRUN01.EXE in the driver directory
    bool popups = true;
    long seconds = 0; // 0: until Ctrl+C
    int reportErrors = 1;
};

// What the status numbers mean to a person watching, for this program's output only.
const wchar_t* Meaning(int status)
{
    // A number without a case, 0 included, gives an empty text rather than null, as the result
    // goes straight into Utf8.
    switch (status) {
    case 1: return L"ready";
    case 2: return L"ink out";
    case 5: return L"printer error (6)";
    case 6: return L"paper jam";
    case 9: return L"printer error";
    case 10: return L"state 7";
    case 11: return L"printing / busy";
    case 14: return L"error 0";
    case 16: return L"status from the registry";
    case 18: return L"error 1";
    case 19: return L"maintenance needed";
    case 20: return L"ink low";
    case 21: return L"no communication";
    case 22: return L"communication error";
    case 25: return L"no cartridge";
    case 30: return L"error 18";
    case 31: return L"error 16";
    case 32: return L"warning 0x20";
    case 34: return L"error 2";
    case 43: return L"error 26";
    case 58: return L"state 10";
    case 59: return L"printer offline";
    case 60: return L"replace cartridge";
    case 61: return L"cartridge not recognised";
    case 62: return L"error 42";
    case 67: return L"error 41";
    case 68: return L"error 55";
    default: return L"";
    }
}

// Returns false at the first argument it does not know, or at a value option that stands last
// without its value; wmain then prints the usage. A repeated option keeps its last value. Text
// after --seconds that is no number reads as 0, so the program runs until Ctrl+C.
bool ParseOptions(int argc, wchar_t** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == L"--printer" && hasValue) options.printer = argv[++i];
        else if (arg == L"--driver" && hasValue) options.driver = argv[++i];
        else if (arg == L"--port" && hasValue) options.port = argv[++i];
        else if (arg == L"--model" && hasValue) options.model = argv[++i];
        else if (arg == L"--library" && hasValue) options.library = argv[++i];
        else if (arg == L"--launcher" && hasValue) options.launcher = argv[++i];
        else if (arg == L"--no-popups") options.popups = false;
        else if (arg == L"--seconds" && hasValue) options.seconds = std::wcstol(argv[++i], nullptr, 10);
        else if (arg == L"--quiet-errors") options.reportErrors = 0;
        else return false;
    }
    return true;
}

void Usage()
{
    std::fputs("usage: vigsim-monitor [--printer NAME] [--port PORT] [--driver NAME] [--model ID]\n"
               "                      [--library vigcore.dll] [--seconds N] [--quiet-errors]\n"
               "                      [--launcher VGRUN01.EXE] [--no-popups]\n"
               "Opens a monitoring session on the printer and polls its status until N seconds\n"
               "have passed (default: until Ctrl+C). A status that asks for a pop-up has the\n"
               "launcher open the status window as a pop-up (not with --no-popups).\n",
               stderr);
}

// The driver's launcher, installed in the driver directory.
std::wstring DefaultLauncher()
{
    wchar_t folder[MAX_PATH] = {};
    DWORD needed = 0;
    // The size is in bytes, not characters, hence sizeof on a wide array.
    if (!::GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed))
        return {};
    return std::wstring(folder) + L"\\3\\VGRUN01.EXE";
}

// The status window as a pop-up, in a launcher process of its own (the window runs modally there).
// One at a time: while the last one runs, its window is up and follows the printer itself.
class PopupLauncher {
public:
    explicit PopupLauncher(const Options& options)
        : m_program(options.launcher.empty() ? DefaultLauncher() : options.launcher), m_options(options)
    {
    }
    ~PopupLauncher()
    {
        if (m_process) ::CloseHandle(m_process);
    }
    PopupLauncher(const PopupLauncher&) = delete;
    PopupLauncher& operator=(const PopupLauncher&) = delete;

    // A wait of 0 ms only asks: WAIT_TIMEOUT means the process has not ended. Without a process
    // the answer is false, so the first pop-up is not held back.
    bool Running() const { return m_process && ::WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT; }

    // False when the launcher could not start.
    bool Open()
    {
        // Closing the handle does not end the process it stands for. Clearing the member keeps a
        // failed start from leaving a stale handle for Running and the destructor.
        if (m_process) ::CloseHandle(m_process);
        m_process = nullptr;
        // The lengths let the launcher take names with quotes or slashes whole. With the defaults
        // the options read /P13 "NORVA PX-S100" /O6 "USB001" /V "1".
        std::wstring line = L"\"" + m_program + L"\" /P" + std::to_wstring(m_options.printer.size()) + L" \"" +
                            m_options.printer + L"\" /O" + std::to_wstring(m_options.port.size()) + L" \"" +
                            m_options.port + L"\" /V \"1\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        // CreateProcessW may write into its command line, so it gets the string's own buffer and
        // not a constant.
        if (!::CreateProcessW(m_program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &info))
            return false;
        ::CloseHandle(info.hThread);
        m_process = info.hProcess;
        return true;
    }

private:
    std::wstring m_program;
    const Options& m_options;
    HANDLE m_process = nullptr;
};

} // namespace

// Loads the library, sets the defaults, starts the session, then polls until the time is up and
// ends the session. The exit code is 2 for a wrong command line, 1 when the library or the session
// cannot be used, 0 after a normal end.
int wmain(int argc, wchar_t** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        Usage();
        return 2;
    }
    // Unbuffered, so each line shows at once even when the output goes to a pipe or a file.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const HMODULE library = ::LoadLibraryW(options.library.c_str());
    if (!library) {
        std::printf("cannot load %s\n", vigsim::Utf8(options.library).c_str());
        return 1;
    }
    const auto setDefaults =
        reinterpret_cast<DefaultsFn>(reinterpret_cast<void*>(::GetProcAddress(library, "PrSetRegDefaultValue")));
    const auto start = reinterpret_cast<StartFn>(reinterpret_cast<void*>(::GetProcAddress(library, "PrMonitoringStart")));
    const auto getChannel = reinterpret_cast<ChannelFn>(reinterpret_cast<void*>(::GetProcAddress(library, "PrGetChannel")));
    const auto checkModel = reinterpret_cast<NoArgFn>(reinterpret_cast<void*>(::GetProcAddress(library, "PrCheckModelID")));
    const auto getTimer = reinterpret_cast<TimerFn>(reinterpret_cast<void*>(::GetProcAddress(library, "PrGetTimerValue")));
    const auto getStatus = reinterpret_cast<StatusFn>(reinterpret_cast<void*>(::GetProcAddress(library, "PrGetStatus")));
    const auto end = reinterpret_cast<NoArgFn>(reinterpret_cast<void*>(::GetProcAddress(library, "PrMonitoringEnd")));
    // Checked together before the first call, as a missing export is a null pointer.
    if (!setDefaults || !start || !getChannel || !checkModel || !getTimer || !getStatus || !end) {
        std::printf("the library lacks the session exports\n");
        return 1;
    }

    // A steady clock, so a change of the system time does not shift the stamps or the end of the
    // run.
    const auto began = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    };
    std::printf("[%7.1f] monitoring \"%s\" (port %s, model %s)\n", elapsed(), vigsim::Utf8(options.printer).c_str(),
                vigsim::Utf8(options.port).c_str(), vigsim::Utf8(options.model).c_str());
    // The driver's installer fills the printer's per-user defaults (which states pop up, sounds);
    // a user's own choices survive this.
    const int defaults = setDefaults(options.printer.c_str(), options.driver.c_str(), options.port.c_str(),
                                     options.model.c_str(), nullptr);
    std::printf("[%7.1f] PrSetRegDefaultValue %d\n", elapsed(), defaults);
    // 0 means success here and for PrGetChannel, while PrGetStatus reports a usable status with 1.
    if (start(nullptr, options.printer.c_str(), options.driver.c_str(), options.port.c_str(), options.model.c_str(),
              nullptr, nullptr, nullptr) != 0) {
        std::printf("PrMonitoringStart failed: is the printer installed?\n");
        return 1;
    }

    PopupLauncher popups(options);
    // Holds the simple status, and 0 while none is remembered.
    int poppedUp = 0; // the status the last pop-up was opened for
    DWORD channel = 0;
    int interval = 10;
    bool open = false;
    // The time is tested only between polls. With --seconds 25 and an interval of 10 there are
    // polls near 0, 10 and 20, and the loop ends near 30.
    while (options.seconds == 0 || elapsed() < options.seconds) {
        // Tried again on each pass until it succeeds; the status is polled meanwhile too, so the
        // lack of a channel does not stop the output. Once open, the interval and the model are
        // not asked for again.
        if (!open) {
            open = getChannel(&channel) == 0;
            if (open) {
                DWORD network = 0;
                const int timer = getTimer(channel, &network);
                if (timer > 0) interval = timer;
                const int model = checkModel();
                std::printf("[%7.1f] status channel 0x%lx open, %s printer, polled every %d s, model %s\n",
                            elapsed(), channel, network ? "network" : "local", interval,
                            model == 1 ? "matches" : model == 2 ? "DIFFERS" : "unknown");
            }
        }
        // Fresh zeros on each pass, so a call that leaves them unset cannot show the last poll's
        // values.
        DWORD popup = 0, sound = 0, printing = 0;
        int real = 0, simple = 0;
        const int result = getStatus(options.reportErrors, &popup, &sound, &printing, &real, &simple);
        const int shown = real != 0 ? real : 0;
        std::printf("[%7.1f] PrGetStatus %2d  status %2d  simple %3d  printing %lu  pop-up %lu  sound %lu  %s%s\n",
                    elapsed(), result, shown, simple, printing, popup, sound,
                    vigsim::Utf8(Meaning(shown)).c_str(),
                    result != 1 ? "(no status)" : real == 0 ? "(communication failed)" : "");
        // A pop-up once per status that asks for one, and not while the last one is still up.
        if (result == 1 && popup == 1 && options.popups && simple != poppedUp && !popups.Running()) {
            // While an earlier launcher runs, poppedUp is left alone, so a new status still gets
            // its pop-up on a later poll if it persists.
            const bool opened = popups.Open();
            std::printf("[%7.1f] pop-up for status %d: %s\n", elapsed(), simple,
                        opened ? "the launcher opens the status window (view type 1)" : "the launcher did not start");
            // Set even when the launcher did not start, so the same status does not try again at
            // every poll.
            poppedUp = simple;
        }
        // Forgets the status once no pop-up is asked for, so its next appearance can open one
        // again. With pop-up 1, 1, 0, 1 at the same simple status, the first poll opens a window,
        // and the last does too if the first window is closed by then.
        if (popup == 0) poppedUp = 0;
        std::this_thread::sleep_for(std::chrono::seconds(interval));
    }
    // Reached only with --seconds: at 0 the loop has no end of its own, and Ctrl+C stops the
    // process before this line.
    end();
    std::printf("[%7.1f] session closed\n", elapsed());
    return 0;
}
