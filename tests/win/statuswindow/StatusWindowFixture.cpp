/*
 * Runs the status window inside the test process and lets a test observe it from outside. The
 * suite's setup loads the library and starts the simulated printers once, and every test then
 * begins with reset printers and a deleted log. A test calls Start, finds the window by its
 * caption with WaitForWindow, reads controls and the trace log, posts the close command and
 * collects the return value with Ended. The waits pump messages, so the test's thread keeps
 * serving its own queue while the window runs on another thread.
 */
#include "StatusWindowFixture.h"

#include "resource/ResourceModule.h"
#include "win/Handles.h"

namespace vigtest {

using namespace std::chrono_literals;

namespace {

constexpr wchar_t kTraceSwitchKey[] = L"Software\\Norva\\VIG3";

struct WindowSearch {
    std::wstring printer;
    std::vector<HWND> found;
};

// The size check comes first because the subtraction would wrap around for a text shorter than the
// ending.
bool EndsWith(const std::wstring& text, const std::wstring& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A status window's caption names its printer: "... : printer", or "printer - port" while it prints
// (then with a "(n%) " in front while minimized).
BOOL CALLBACK CollectStatusWindow(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    const std::wstring caption = WindowText(window);
    // The second form is searched anywhere in the caption, since "(25%) " may stand in front of
    // the printer's name and the port follows it.
    const bool named = EndsWith(caption, L" : " + search->printer) ||
                       caption.find(search->printer + L" - ") != std::wstring::npos;
    if (process == ::GetCurrentProcessId() && named) search->found.push_back(window);
    // TRUE keeps the enumeration going, so several windows for one printer are all collected.
    return TRUE;
}

} // namespace

std::wstring WindowText(HWND window)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return text;
}

std::wstring ItemText(HWND window, int id)
{
    wchar_t text[1024] = {};
    ::GetDlgItemTextW(window, id, text, 1024);
    return text;
}

std::vector<HWND> StatusWindows(const std::wstring& printer)
{
    WindowSearch search{printer, {}};
    ::EnumWindows(&CollectStatusWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int CountOf(const std::string& log, const std::string& line)
{
    int count = 0;
    // Each search resumes behind the last hit, so overlapping hits count once: "aa" occurs once in
    // "aaa". The line must not be empty, or the position would never advance.
    for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + line.size())) ++count;
    return count;
}

// The member initializer runs before the body, so m_script is set up while the script still has
// its installed content.
MonitoringInterval::MonitoringInterval(int seconds) : m_script(DriverDirectory() + L"\\PXS100.INS")
{
    const std::wstring path = DriverDirectory() + L"\\PXS100.INS";
    const std::vector<unsigned char> bytes = ReadBytes(path);
    std::string script(bytes.begin(), bytes.end());
    const std::string installed = "\"LocalMonitoringTimer\", \"10\"";
    const std::size_t at = script.find(installed);
    EXPECT_NE(at, std::string::npos) << "the install script's monitoring interval is not the installed one";
    // EXPECT_NE does not leave the constructor, and replace with npos would throw.
    if (at == std::string::npos) return;
    script.replace(at, installed.size(), "\"LocalMonitoringTimer\", \"" + std::to_string(seconds) + "\"");
    WriteBytes(path, script);
}

HMODULE StatusWindowTest::s_module = nullptr;
StartViewFn StatusWindowTest::s_startView = nullptr;
SimulatedPrinters StatusWindowTest::s_printers;

void StatusWindowTest::SetUpTestSuite()
{
    // The library reads its trace switch when it is loaded.
    WriteDword(kTraceSwitchKey, L"log", 1);
    const std::wstring log = vig::TraceScope::LogPath();
    // Only the folder part of the log's path is created, up to the last backslash.
    MakeDirs(log.substr(0, log.rfind(L'\\')));
    s_module = ::LoadLibraryW(VIGCORE_NAME);
    ASSERT_NE(s_module, nullptr);
    ASSERT_TRUE(vig::BindProc(s_module, "PrStartView", s_startView));
    std::string error;
    ASSERT_TRUE(s_printers.Start(error)) << error;
}

void StatusWindowTest::TearDownTestSuite()
{
    s_printers.Stop();
    DeleteValue(kTraceSwitchKey, L"log");
}

void StatusWindowTest::SetUp()
{
    ASSERT_TRUE(s_printers.Reset());
    ::DeleteFileW(vig::TraceScope::LogPath().c_str());
}

std::future<int> StatusWindowTest::Start(int viewType, std::vector<unsigned char> block, const std::wstring& printer,
                                         const std::wstring& resources)
{
    // The arguments are captured by value because the thread can outlive the caller's temporaries.
    // The returned future's destructor waits for the thread, so a test has to close its window
    // before dropping the future.
    return std::async(std::launch::async, [viewType, block, printer, resources] {
        const std::wstring dir = DriverDirectory() + L"\\";
        // Captures are const here, while PrStartView takes a writable pointer; an empty block is
        // passed as null with size 0.
        std::vector<unsigned char> copy = block;
        return s_startView(viewType, printer.c_str(), kDriver, kPort, kModel, (dir + L"PXS100.INI").c_str(),
                           (dir + resources).c_str(), copy.empty() ? nullptr : copy.data(),
                           static_cast<DWORD>(copy.size()));
    });
}

HWND StatusWindowTest::WaitForWindow(bool visible)
{
    HWND found = nullptr;
    vig::PumpMessagesUntil(
        [&] {
            for (HWND window : StatusWindows(kPrinter))
                if (!visible || ::IsWindowVisible(window)) found = window;
            return found != nullptr;
        },
        20000);
    return found;
}

std::string StatusWindowTest::Log()
{
    const std::vector<unsigned char> bytes = ReadBytes(vig::TraceScope::LogPath());
    const std::wstring text = U16LE(bytes, 2);
    return std::string(text.begin(), text.end());
}

bool StatusWindowTest::Ended(std::future<int>& run, int& result, DWORD ms)
{
    // On a timeout the future stays valid and result is untouched, so the caller can wait again.
    // After success the future is used up by get.
    if (!vig::PumpMessagesUntil([&] { return run.wait_for(0ms) == std::future_status::ready; }, ms)) return false;
    result = run.get();
    return true;
}

std::wstring StatusWindowTest::PrinterUserKey()
{
    std::future<int> run = Start(2);
    const HWND window = WaitForWindow();
    if (!window) return {};
    ::PostMessageW(window, WM_COMMAND, IDOK, 0);
    int result = -1;
    if (!Ended(run, result)) return {};
    const std::string log = Log();
    const std::size_t at = log.find("CurrentUserKey : ");
    if (at == std::string::npos) return {};
    // 17 is the length of "CurrentUserKey : ". With the label at 100 and the line's end at 150,
    // the key is the 33 characters from 117.
    std::string line = log.substr(at + 17, log.find('\n', at) - at - 17);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return std::wstring(line.begin(), line.end());
}

std::wstring StatusWindowTest::DriverText(UINT id, const std::wstring& resources)
{
    const vig::UniqueModule module = vig::LoadResourceModule(DriverDirectory() + L"\\" + resources);
    wchar_t text[1024] = {};
    // The text is copied into the buffer, so it outlasts the module, which is released on return.
    // A module that does not load gives an empty string.
    if (module) ::LoadStringW(module.Get(), id, text, 1024);
    return text;
}

} // namespace vigtest
