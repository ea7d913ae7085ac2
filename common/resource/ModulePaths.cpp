#include "resource/ModulePaths.h"

#include "trace/TraceScope.h"
#include "win/WinText.h"

#include <iterator>

namespace vig {

std::wstring ReadProfileText(const std::wstring& profilePath, const std::wstring& section, const wchar_t* key)
{
    if (profilePath.empty() || section.empty() || !key) return {};
    // One spare character tells a value that fits from one the profile function had to cut.
    wchar_t value[kMaxPathChars + 1] = {};
    const DWORD length = ::GetPrivateProfileStringW(section.c_str(), key, L"", value,
                                                    static_cast<DWORD>(std::size(value)), profilePath.c_str());
    if (length >= kMaxPathChars) return {};
    return std::wstring(value, length);
}

bool JoinInstallPath(const DriverIdentity& id, const std::wstring& name, std::wstring& out)
{
    out.clear();
    if (name.empty() || IsFullPath(name)) return false;
    // Without the driver's folder there is no file of the driver's to name: the current folder is
    // nobody's.
    std::wstring installPath;
    if (!GetInstallPath(id, installPath) || !IsFullPath(installPath)) return false;
    std::wstring path = installPath + name;
    if (!FitsPathBuffer(path)) return false;
    out = std::move(path);
    return true;
}

bool GetBmpDllPath(const DriverIdentity& id, std::wstring& out)
{
    TraceScope trace(L"GetBmpDllPath");
    out.clear();
    std::wstring profile;
    const bool found =
        GetProfilePath(id, profile) && JoinInstallPath(id, ReadProfileText(profile, id.modelId, L"BmpDll"), out);
    trace.Print(L"BmpDll : %s\n", out.c_str());
    return found;
}

} // namespace vig
