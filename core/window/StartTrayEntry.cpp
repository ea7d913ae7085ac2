#include "window/StartTrayEntry.h"

#include "datfile/DriverPaths.h"
#include "launch/LauncherStart.h"
#include "launch/ParameterFile.h"
#include "portable/ParameterText.h"
#include "registry/RegistryKey.h"
#include "trace/TraceScope.h"

#include <string>

namespace vig {

namespace {

constexpr wchar_t kRunKey[] = L"software\\Microsoft\\Windows\\CurrentVersion\\Run";

bool TrayIconWanted(const std::wstring& userKey)
{
    if (userKey.empty()) return false;
    RegistryKey key(HKEY_CURRENT_USER, userKey, KEY_READ);
    return key.Open() && key.ReadNumber(L"TrayIconEnable", 0) != 0;
}

bool HasLogOnEntry(const std::wstring& name)
{
    RegistryKey key(HKEY_CURRENT_USER, kRunKey, KEY_READ);
    return key.Open() && key.HasValue(name.c_str());
}

} // namespace

void StartTrayEntry(const PrinterIdentity& identity)
{
    TraceScope trace(L"StartTrayEntry");
    const std::wstring& name = identity.OpenName();
    // The tray-entry question of another status window would be the one open for the printer; none
    // is asked from this library yet.
    if (!TrayIconWanted(identity.szCurrentUserKey) || HasLogOnEntry(name)) return;
    std::wstring launcher;
    if (!GetDriverFilePath(L"N_SRUN", L"VGRUN01.EXE", {identity.szDriverName, identity.szModelID, identity.szPrinterName},
                           launcher))
        return;
    const std::u16string text = EntryIconRequestText(std::u16string(name.begin(), name.end()));
    const std::wstring parameters(text.begin(), text.end());
    trace.Print(L"Entry icon param : %s\n", parameters.c_str());
    // The library hands the launcher its file by the bare name.
    std::wstring file;
    if (!WriteParameterFile(parameters, file, true) || !StartLauncher(launcher, file)) {
        if (!file.empty()) DeleteParameterFile(file);
        trace.Print(L"Kick Error Entry icon dialog\n");
    }
}

} // namespace vig
