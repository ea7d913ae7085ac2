#include "StatusWindowFixture.h"

#include "RecordBlockBuilder.h"

#include "resource/ResourceModule.h"
#include "win/Handles.h"

#include <cstdio>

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

bool Showing(HWND window)
{
    for (; window; window = ::GetParent(window)) {
        const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
        if ((style & WS_VISIBLE) == 0) return false;
        if ((style & WS_CHILD) == 0) return true;
    }
    return false;
}

bool MoveThreadToDesktop(HDESK desktop, vig::UniqueDesktop& own)
{
    // Under Wine a thread's desktop handle ends with the thread: each thread takes a handle of its own.
    wchar_t name[256] = {};
    DWORD needed = 0;
    if (!::GetUserObjectInformationW(desktop, UOI_NAME, name, sizeof name - sizeof name[0], &needed)) return false;
    own.Reset(::OpenDesktopW(name, 0, FALSE, GENERIC_ALL));
    return own && ::SetThreadDesktop(own.Get());
}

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

std::vector<HWND> StatusWindows(const std::wstring& printer, HDESK desktop)
{
    WindowSearch search{printer, {}};
    if (desktop)
        ::EnumDesktopWindows(desktop, &CollectStatusWindow, reinterpret_cast<LPARAM>(&search));
    else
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
    MakeDirs(log.substr(0, log.rfind(L'\\')));
    s_module = ::LoadLibraryW(VIGCORE_NAME);
    ASSERT_NE(s_module, nullptr);
    ASSERT_TRUE(vig::BindProc(s_module, "PrStartView", s_startView));
    std::string error;
    ASSERT_TRUE(s_printers.Start(error)) << error;
    // A window whose printer runs low on ink starts the driver's ink-order pop-up program: here it
    // records its start and ends, without a dialog.
    ::SetEnvironmentVariableW(L"PXINKPOP_NOCALL", L"1");
}

void StatusWindowTest::TearDownTestSuite()
{
    s_printers.Stop();
    ::SetEnvironmentVariableW(L"PXINKPOP_NOCALL", nullptr);
    DeleteValue(kTraceSwitchKey, L"log");
}

void StatusWindowTest::SetUp()
{
    ASSERT_TRUE(s_printers.Reset());
    ::DeleteFileW(vig::TraceScope::LogPath().c_str());
}

std::future<int> StatusWindowTest::Start(int viewType, std::vector<unsigned char> block, const std::wstring& printer,
                                         const std::wstring& resources, HDESK desktop)
{
    return std::async(std::launch::async, [viewType, block, printer, resources, desktop] {
        vig::UniqueDesktop own;
        if (desktop && !MoveThreadToDesktop(desktop, own)) return -1;
        const std::wstring dir = DriverDirectory() + L"\\";
        std::vector<unsigned char> copy = block;
        return s_startView(viewType, printer.c_str(), kDriver, kPort, kModel, (dir + L"PXS100.INI").c_str(),
                           (dir + resources).c_str(), copy.empty() ? nullptr : copy.data(),
                           static_cast<DWORD>(copy.size()));
    });
}

HWND StatusWindowTest::WaitForWindow(bool visible, HDESK desktop)
{
    HWND found = nullptr;
    vig::PumpMessagesUntil(
        [&] {
            for (HWND window : StatusWindows(kPrinter, desktop))
                if (!visible || Showing(window)) found = window;
            return found != nullptr;
        },
        20000);
    return found;
}

FollowedJob::~FollowedJob()
{
    if (window && ::IsWindow(window)) ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    if (run.valid())
        for (HWND other : StatusWindows(kPrinter, desktop)) ::PostMessageW(other, WM_COMMAND, IDCANCEL, 0);
}

FollowedJob StatusWindowTest::FollowJob(HDESK desktop, int pages)
{
    FollowedJob job;
    job.desktop = desktop;
    job.spooled = std::make_unique<SpooledJob>(kPrinter, L"Report.pdf");
    const DWORD id = job.spooled->Id();
    if (id == 0) return job;
    char start[96] = {};
    std::snprintf(start, sizeof start, "job start id %lu doc \"Report.pdf\" pages %d", static_cast<unsigned long>(id),
                  pages);
    if (!Sim(start)) return job;
    const std::string text = std::to_string(id);
    job.run = Start(3, RecordBlockBytes({{10, std::u16string(text.begin(), text.end())}, {11, u"1"}}, {0}), kPrinter,
                    L"PXRES409.DLL", desktop);
    job.window = WaitForWindow(true, desktop);
    if (job.window &&
        !vig::PumpMessagesUntil([&] { return ItemText(job.window, kDocumentName) == L"Report.pdf"; }, 30000))
        job.window = nullptr;
    return job;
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

std::wstring StatusWindowTest::PreparedUserKey()
{
    const std::wstring key = PrinterUserKey();
    if (key.empty()) return key;
    WriteDword(key, L"TrayIconEnable", 0);
    WriteDword(key + L"\\Notify", L"012", 1);
    return key;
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
