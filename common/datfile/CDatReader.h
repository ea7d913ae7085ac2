#pragma once
// Reads the driver's install script and answers the registry values it would have written.
// One object per lookup: created, loaded (the file is read once), queried, destroyed.

#include "datfile/DriverFiles.h"
#include "portable/InstallScript.h"
#include "win/CCsLock.h"

#include <windows.h>

#include <string>
#include <vector>

namespace vig {

class CDatReader {
public:
    bool LoadByPrinter(const std::wstring& printerName);
    bool LoadByDriver(const std::wstring& driverName);
    // Loads an install script directly (the driver directory expands "DRIVERDIR").
    bool LoadScript(const std::wstring& scriptPath, const std::wstring& driverDir);

    // Registry paths are given without "HKEY_LOCAL_MACHINE\"; empty when missing or not a string.
    std::wstring GetPrivateRegString(std::wstring_view registryPath, std::wstring_view valueName) const;
    // -1 when missing or not a number.
    long GetPrivateRegDword(std::wstring_view registryPath, std::wstring_view valueName) const;

    // The driver the script was loaded for (known after a successful load by printer or driver).
    const std::wstring& DriverName() const { return m_Files.driverName; }

private:
    bool LoadFiles();
    void Clear();
    const InstallEntryRecord* Find(std::wstring_view registryPath, std::wstring_view valueName) const;

    DriverFiles m_Files;
    // Paths and entries change together.
    mutable CCsLock m_csLock;
    std::vector<InstallPathRecord> m_Paths;
    std::vector<InstallEntryRecord> m_Entries;
};

// The platform the script's selectors are judged against.
PlatformInfo CurrentPlatform();

} // namespace vig
