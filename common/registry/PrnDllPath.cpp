/*
 * Builds the path of the driver's status-monitor library from the model's profile and the install
 * path. The caller's path is cleared first and set only after the length check, so it stays empty
 * on failure.
 */
#include "registry/PrnDllPath.h"

#include "trace/TraceScope.h"
#include "win/WinText.h"

namespace vig {

bool GetPrnDllPath(const DriverIdentity& id, std::wstring& path)
{
    TraceScope trace(L"GetPrnDllPath");
    path.clear();
    std::wstring profile;
    if (!GetProfilePath(id, profile)) return false;
    // One spare character tells a name that fits from one the profile function had to cut.
    constexpr DWORD kMaxChars = kMaxPathChars - 1;
    std::wstring name(kMaxChars + 2, L'\0');
    const DWORD length = ::GetPrivateProfileStringW(id.modelId.c_str(), L"PrnDll", L"", name.data(), kMaxChars + 2,
                                                    profile.c_str());
    // A cut name comes back as buffer size minus one, kMaxChars + 1, and is refused.
    if (length == 0 || length > kMaxChars) return false;
    name.resize(length);
    std::wstring installPath;
    std::wstring full = GetInstallPath(id, installPath) ? installPath + name : L".\\" + name;
    if (!FitsPathBuffer(full)) return false;
    path = std::move(full);
    trace.Print(L"PrnDll : %s\n", path.c_str());
    return true;
}

} // namespace vig
