/*
 * Turns the four numbers of a Windows version into one of the kOs codes. CheckOSVersion reads the
 * running system's version, passes it to ClassifyOsVersion and traces the result through
 * OsTraceLine. The classification depends on its arguments alone, so it can be checked with
 * made-up versions.
 */
#include "api/OsVersionCheck.h"

#include "trace/TraceScope.h"
#include "win/OsVersion.h"

namespace vig {

namespace {

// The first build of Windows 95 OSR2; earlier builds are the first release.
constexpr DWORD kFirstOsr2Build = 1000;

const wchar_t* OsTraceLine(int os)
{
    switch (os) {
    case kOsWin2000OrLater: return L"OS : Win2000/XP\n";
    case kOsWinNT4: return L"OS : WinNT4.0\n";
    case kOsWinNT351: return L"OS : WinNT3.51\n";
    case kOsWin98: return L"OS : Win98\n";
    case kOsWin95Osr2: return L"OS : Win95 OSR2\n";
    case kOsWin95: return L"OS : Win95\n";
    default: return L"OS : Other\n";
    }
}

} // namespace

// The platform is tested first because NT and 9x share major version 4: 4.0 is kOsWinNT4 on one
// and a Windows 95 release on the other.
int ClassifyOsVersion(DWORD platformId, DWORD major, DWORD minor, DWORD build)
{
    if (platformId == VER_PLATFORM_WIN32_NT) {
        if (major >= 5) return kOsWin2000OrLater;
        if (major == 4) return kOsWinNT4;
        if (major == 3 && minor == 51) return kOsWinNT351;
        return kOsOther;
    }
    if (platformId == VER_PLATFORM_WIN32_WINDOWS && major == 4) {
        // Build 950 gives kOsWin95 and 1111 gives kOsWin95Osr2; a 4.90 system matches neither
        // minor version and ends as kOsOther.
        if (minor == 10) return kOsWin98;
        // The 9x family keeps the version in the build number's high word.
        if (minor == 0) return LOWORD(build) > kFirstOsr2Build ? kOsWin95Osr2 : kOsWin95;
    }
    return kOsOther;
}

int CheckOSVersion()
{
    TraceScope trace(L"CheckOSVersion");
    OSVERSIONINFOW version;
    const bool known = ReadOsVersion(version);
    // The fields of version are read only after a successful query; a failed one counts as
    // kOsOther.
    const int os = known ? ClassifyOsVersion(version.dwPlatformId, version.dwMajorVersion, version.dwMinorVersion,
                                             version.dwBuildNumber)
                         : kOsOther;
    trace.Print(L"%s", OsTraceLine(os));
    return os;
}

} // namespace vig
