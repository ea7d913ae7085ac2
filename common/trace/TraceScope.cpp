#include "trace/TraceScope.h"

#include "portable/TraceFormat.h"
#include "trace/LogOpenRetry.h"
#include "win/Handles.h"
#include "win/WinText.h"

#include <shlobj.h>

#include <atomic>
#include <cstdarg>
#include <cwchar>

namespace vig {

namespace {

std::atomic<bool> g_switchOn{false};
std::atomic<std::uint32_t> g_depth{0};
std::atomic<DWORD (*)()> g_tickSource{nullptr};

DWORD CurrentTick()
{
    DWORD (*tick)() = g_tickSource.load();
    return tick ? tick() : ::GetTickCount();
}

// Formats with the Windows wide conventions; the buffer grows until the text fits.
std::wstring FormatV(const wchar_t* format, va_list args)
{
    std::wstring buffer(512, L'\0');
    for (;;) {
        // Formatting uses up an argument list, so every attempt needs its own copy. A
        // 600-character message fails at 512, fits at 1024 and is then trimmed to 600.
        va_list copy;
        va_copy(copy, args);
        const int written = _vsnwprintf(buffer.data(), buffer.size(), format, copy);
        va_end(copy);
        if (written >= 0 && static_cast<std::size_t>(written) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(written));
            return buffer;
        }
        if (buffer.size() >= (1u << 20)) return {}; // a runaway message is dropped
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

TraceScope::TraceScope(const wchar_t* functionName)
{
    if (!g_switchOn.load()) return;
    m_szLogPath = LogPath();
    m_dwProcessId = ::GetCurrentProcessId();
    m_dwThreadId = ::GetCurrentThreadId();
    WriteLine(L"\n");
    WriteLine(L"---\n");
    if (functionName) WriteLine(std::wstring(functionName) + L"\n");
    // Raised after the header, so the header stands at the caller's depth and the scope's own
    // lines one deeper: a first scope writes its name at 0 and its prints at 1.
    g_depth.fetch_add(1);
}

TraceScope::~TraceScope()
{
    // Tests the stored path, not the switch, so a switch changed during the scope cannot unbalance
    // the depth.
    if (!m_szLogPath.empty()) g_depth.fetch_sub(1);
}

void TraceScope::Print(const wchar_t* format, ...)
{
    if (m_szLogPath.empty() || !format) return;
    va_list args;
    va_start(args, format);
    const std::wstring message = FormatV(format, args);
    va_end(args);
    WriteLine(message);
}

void TraceScope::WriteLine(const std::wstring& message) const
{
    // Sharing read access only serialises writers: a concurrent writer's open is refused and tried again.
    UniqueHandle file = OpenLogRetrying(
        [&] {
            return UniqueHandle(::CreateFileW(m_szLogPath.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        },
        [] { return ::GetLastError() == ERROR_SHARING_VIOLATION; });
    if (!file) return;

    DWORD written = 0;
    if (::GetFileSize(file.Get(), nullptr) == 0) {
        static const BYTE kByteOrderMark[2] = {0xFF, 0xFE};
        ::WriteFile(file.Get(), kByteOrderMark, sizeof kByteOrderMark, &written, nullptr);
    }
    if (::SetFilePointer(file.Get(), 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER && ::GetLastError() != NO_ERROR)
        return;

    std::wstring line = ToWide(FormatTracePrefix(m_dwProcessId, m_dwThreadId, CurrentTick(), g_depth.load()));
    line += message;
    const std::size_t bytes = line.size() * sizeof(wchar_t);
    if (bytes > MAXDWORD) return;
    ::WriteFile(file.Get(), line.data(), static_cast<DWORD>(bytes), &written, nullptr);
}

std::wstring TraceScope::LogPath()
{
    wchar_t folder[MAX_PATH] = {};
    if (SUCCEEDED(::SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return std::wstring(folder) + L"\\NORVA\\VIG3\\VIG4.LOG";
    return L"C:\\VIG4.LOG";
}

void TraceScope::ReadSwitch()
{
    DWORD value = 0;
    DWORD size = sizeof value;
    DWORD type = 0;
    UniqueRegKey key;
    bool on = false;
    // The log is on only for a readable four-byte value that is not zero. A missing key or value,
    // or another size, stores off, even if the switch was on before.
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Norva\\VIG3", 0, KEY_READ, key.Put()) == ERROR_SUCCESS &&
        ::RegQueryValueExW(key.Get(), L"log", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) ==
            ERROR_SUCCESS &&
        size == sizeof value)
        on = value != 0;
    g_switchOn.store(on);
}

bool TraceScope::IsOn() { return g_switchOn.load(); }
void TraceScope::SetSwitchForTest(bool on) { g_switchOn.store(on); }
void TraceScope::SetTickSourceForTest(DWORD (*tick)()) { g_tickSource.store(tick); }
std::uint32_t TraceScope::Depth() { return g_depth.load(); }

} // namespace vig
