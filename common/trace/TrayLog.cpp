#include "trace/TrayLog.h"

#include "portable/TraceFormat.h"
#include "trace/LogOpenRetry.h"
#include "win/Handles.h"
#include "win/WinText.h"

#include <share.h>
#include <shlobj.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace vig {

namespace {

// Written from the tray program's user-interface thread only.
bool g_trayOn = false;
wchar_t g_szTrayLogPath[kMaxPathChars] = {};
DWORD (*g_trayTick)() = nullptr;

struct FileCloser {
    void operator()(std::FILE* f) const noexcept { std::fclose(f); }
};

int WriteTrayLine(const std::string& body)
{
    if (!g_trayOn) return 0;
    // Text mode turns "\n" into CR LF; others may read or write the file meanwhile.
    // A file that another program holds without sharing is tried again for a short while.
    std::unique_ptr<std::FILE, FileCloser> file = OpenLogRetrying(
        [] { return std::unique_ptr<std::FILE, FileCloser>(_wfsopen(g_szTrayLogPath, L"a+", _SH_DENYNO)); },
        [] { return errno == EACCES; });
    if (!file) return 0;
    const DWORD tick = g_trayTick ? g_trayTick() : ::GetTickCount();
    const std::string line = FormatTrayPrefix(::GetCurrentProcessId(), tick) + body + "\n";
    std::fputs(line.c_str(), file.get());
    return 1;
}

std::string Narrow(const wchar_t* text) { return ToCodePage(text); }

} // namespace

std::wstring TrayLogDefaultPath()
{
    wchar_t folder[MAX_PATH] = {};
    if (SUCCEEDED(::SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return std::wstring(folder) + L"\\NORVA\\VIG3\\VGICON.LOG";
    return L"C:\\VGICON.LOG";
}

bool TrayLogInitWith(const std::wstring& path, DWORD switchValue)
{
    // Off first, so the early return for a path that does not fit leaves the log off even if it
    // was on before.
    g_trayOn = false;
    // One place is kept for the terminator: a path of kMaxPathChars characters or more is stored
    // cut to kMaxPathChars - 1.
    const std::size_t copied = path.size() < kMaxPathChars ? path.size() : kMaxPathChars - 1;
    path.copy(g_szTrayLogPath, copied);
    g_szTrayLogPath[copied] = L'\0';
    if (!FitsPathBuffer(path)) return false;
    g_trayOn = switchValue != 0;
    return g_trayOn;
}

void TrayLogInit()
{
    DWORD value = 0;
    DWORD size = sizeof value;
    UniqueRegKey key;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\NORVA\\VIG3", 0, KEY_READ, key.Put()) != ERROR_SUCCESS ||
        ::RegQueryValueExW(key.Get(), L"N_SIC", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        size != sizeof value)
        value = 0;
    // Any failed read, or a value that is not four bytes long, has been reset to 0 by now, so
    // partly filled data cannot turn the log on.
    TrayLogInitWith(TrayLogDefaultPath(), value);
}

bool TrayLogIsOn() { return g_trayOn; }

int TrayLog(const wchar_t* text)
{
    if (!text) return 0;
    return WriteTrayLine(Narrow(text));
}

int TrayLogPair(const wchar_t* name, const wchar_t* text)
{
    if (!name || !text) return 0;
    return WriteTrayLine(Narrow(name) + " : " + Narrow(text));
}

int TrayLogValue(const wchar_t* name, int number)
{
    if (!name) return 0;
    // The name "Count" with 3 gives the body "Count : 3".
    return WriteTrayLine(Narrow(name) + " : " + std::to_string(number));
}

void TrayLogSetTickSourceForTest(DWORD (*tick)()) { g_trayTick = tick; }

} // namespace vig
