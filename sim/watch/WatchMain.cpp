// vigsim-watch: prints a line whenever what the desktop shows of the status monitor changes: the
// tray program starting or ending, the status window opening, changing its layout or status title,
// and closing; an alert (any other
// dialog) opening and closing. A change is reported once it has held for --settle milliseconds, so
// that a window caught between two layouts is not reported and a picture taken after the line shows
// the change. The demo takes its screenshots on these lines.
//
//   vigsim-watch [--printer NAME] [--seconds N] [--settle MS]
//
// Lines: "[  t] tray programs N", "[  t] window LAYOUT | STATUS | DOCUMENT", "[  t] alert opened | CAPTION",
// "[  t] alert closed | CAPTION". LAYOUT is none (closed), hidden, progress, popup or detail.

#include "ConsoleText.h"
#include "DesktopView.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr DWORD kPollMs = 100;

// Texts on one line: no line breaks inside, and "|" stays the separator.
std::string OneLine(const std::wstring& text)
{
    std::string out = vigsim::Utf8(text);
    for (char& c : out)
        if (c == '\r' || c == '\n' || c == '|') c = ' ';
    return out;
}

void Report(double seconds, const vigsim::DesktopView& before, const vigsim::DesktopView& now)
{
    if (before.trayPrograms != now.trayPrograms) std::printf("[%7.1f] tray programs %d\n", seconds, now.trayPrograms);
    for (const auto& [window, caption] : before.alerts)
        if (!now.alerts.contains(window)) std::printf("[%7.1f] alert closed | %s\n", seconds, OneLine(caption).c_str());
    if (!(before.window == now.window))
        std::printf("[%7.1f] window %s | %s | %s\n", seconds, vigsim::Utf8(now.window.layout).c_str(),
                    OneLine(now.window.status).c_str(), OneLine(now.window.document).c_str());
    for (const auto& [window, caption] : now.alerts)
        if (!before.alerts.contains(window)) std::printf("[%7.1f] alert opened | %s\n", seconds, OneLine(caption).c_str());
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::wstring printer = L"NORVA PX-S100";
    long seconds = 0;
    long settleMs = 700;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::wstring arg = argv[i];
        if (arg == L"--printer") printer = argv[i + 1];
        else if (arg == L"--seconds") seconds = std::wcstol(argv[i + 1], nullptr, 10);
        else if (arg == L"--settle") settleMs = std::wcstol(argv[i + 1], nullptr, 10);
        else {
            std::fputs("usage: vigsim-watch [--printer NAME] [--seconds N] [--settle MS]\n", stderr);
            return 2;
        }
    }
    if (argc % 2 == 0) {
        std::fputs("usage: vigsim-watch [--printer NAME] [--seconds N] [--settle MS]\n", stderr);
        return 2;
    }

    using Clock = std::chrono::steady_clock;
    const Clock::time_point began = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - began).count(); };
    std::printf("[%7.1f] watching the desktop for \"%s\"\n", elapsed(), vigsim::Utf8(printer).c_str());

    vigsim::DesktopView reported;
    vigsim::DesktopView candidate;
    Clock::time_point candidateSince = Clock::now();
    while (seconds == 0 || elapsed() < seconds) {
        const vigsim::DesktopView now = vigsim::LookAtDesktop(printer);
        if (!(now == candidate)) {
            candidate = now;
            candidateSince = Clock::now();
        } else if (!(candidate == reported) && Clock::now() - candidateSince >= std::chrono::milliseconds(settleMs)) {
            Report(elapsed(), reported, candidate);
            reported = candidate;
        }
        ::Sleep(kPollMs);
    }
    return 0;
}
