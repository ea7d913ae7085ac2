/*
 * Seeds a per-user key from the driver's machine key once: later calls find the user key and
 * return before the machine key is looked at. Both machine values are read before the user key is
 * created, because a user key left behind by a failed machine open would pass for a finished one
 * on the next call.
 */
#include "registry/IcJpKey.h"

#include "registry/RegistryKey.h"
#include "trace/TraceScope.h"

namespace vig {

namespace {

constexpr wchar_t kInitialize[] = L"Initialize";
constexpr wchar_t kDisable[] = L"Disable";
constexpr wchar_t kEnvCheck[] = L"EnvCheck";

} // namespace

int PrepareIcJpKey(const std::wstring& printerKeyPath, const std::wstring& driverName, DWORD& envCheck,
                   bool writeEnvCheck)
{
    TraceScope trace(L"PrepareIcJpKey");
    const std::wstring userPath = printerKeyPath + L"\\IC_JP";
    {
        RegistryKey existing(HKEY_CURRENT_USER, userPath);
        if (!printerKeyPath.empty() && existing.Open()) {
            trace.Print(L"HKCU IC_JP already exist\n");
            envCheck = existing.ReadNumber(kEnvCheck, 1);
            return 1;
        }
    }
    RegistryKey machine(HKEY_LOCAL_MACHINE, L"software\\NORVA\\" + driverName + L" IC_JP");
    if (driverName.empty() || !machine.Open()) {
        trace.Print(L"Open error : HKLM IC_JP\n");
        return -1;
    }
    const DWORD initialize = machine.ReadNumber(kInitialize, 0);
    const DWORD disable = machine.ReadNumber(kDisable, 0);

    RegistryKey user(HKEY_CURRENT_USER, userPath, KEY_ALL_ACCESS);
    // An empty printer path skips the first open and ends here, with `envCheck` untouched.
    if (printerKeyPath.empty() || !user.Open(true)) {
        trace.Print(L"Open error : HKCU IC_JP\n");
        return -1;
    }
    user.WriteNumber(kInitialize, initialize);
    user.WriteNumber(kDisable, disable);
    if (writeEnvCheck) user.WriteNumber(kEnvCheck, 1);
    envCheck = 1;
    if (initialize != 0) {
        // Each deletion moves the next sub-key to index 0, so the index stays put; a failed
        // deletion must end the loop, or it would meet the same sub-key forever.
        for (std::wstring subKey = user.EnumSubKey(0); !subKey.empty(); subKey = user.EnumSubKey(0))
            if (!user.DeleteSubKeyTree(subKey)) break;
        user.WriteNumber(kInitialize, 0);
    }
    return 0;
}

} // namespace vig
