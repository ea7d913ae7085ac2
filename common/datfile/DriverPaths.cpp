/*
 * Answers questions about an installed driver, such as its install folder, service program or
 * profile, by reading registry values out of its install script. A lookup builds its own
 * CDatReader, loads it and discards it, so a call that tries several values loads the script
 * several times. The path functions build on the string lookups, add checks that files or folders
 * exist where they need them, and pass the result through Accept.
 */
#include "datfile/DriverPaths.h"

#include "datfile/CDatReader.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"

namespace vig {

namespace {

bool LoadFor(CDatReader& reader, const DriverIdentity& id)
{
    return id.printerName.empty() ? reader.LoadByDriver(id.driverName) : reader.LoadByPrinter(id.printerName);
}

// Takes value as a copy, so clearing out first cannot wipe it even when the caller's string is the
// same one. A refused value leaves out empty.
bool Accept(std::wstring value, std::wstring& out)
{
    out.clear();
    if (value.empty() || !FitsPathBuffer(value)) return false;
    out = std::move(value);
    return true;
}

} // namespace

std::wstring DriverKeyPath(const std::wstring& driverName)
{
    return L"Software\\NORVA\\VIG3\\Driver\\" + driverName;
}

bool GetDriverRegString(const wchar_t* valueName, const DriverIdentity& id, std::wstring& out)
{
    TraceScope trace(L"GetDriverRegString");
    out.clear();
    if (!valueName || id.driverName.empty() || id.modelId.empty()) return false;
    CDatReader reader;
    if (!LoadFor(reader, id)) return false;
    const bool found = Accept(reader.GetPrivateRegString(DriverKeyPath(id.driverName), valueName), out);
    trace.Print(L"%s : %s\n", valueName, out.c_str());
    return found;
}

bool GetDriverKeyString(const wchar_t* valueName, const std::wstring& driverName, const std::wstring& printerName,
                        std::wstring& out)
{
    TraceScope trace(L"GetDriverKeyString");
    out.clear();
    if (!valueName || driverName.empty()) return false;
    CDatReader reader;
    if (!LoadFor(reader, {driverName, L"", printerName})) return false;
    const bool found = Accept(reader.GetPrivateRegString(DriverKeyPath(driverName), valueName), out);
    trace.Print(L"%s : %s\n", valueName, out.c_str());
    return found;
}

bool GetInstallPath(const DriverIdentity& id, std::wstring& out)
{
    out.clear();
    std::wstring path;
    if (!GetDriverRegString(L"InstallPath", id, path)) return false;
    // GetDriverRegString returned true, so path has at least one character and back() is valid.
    // Removing one backslash here and adding one below gives "C:\App" and "C:\App\" the same
    // result.
    if (path.back() == L'\\') path.pop_back();
    if (path.empty() || !DirectoryExists(path)) return false;
    return Accept(path + L"\\", out);
}

bool GetDriverFilePath(const wchar_t* valueName, const wchar_t* defaultFileName, const DriverIdentity& id,
                       std::wstring& out)
{
    TraceScope trace(L"GetDriverFilePath");
    out.clear();
    std::wstring path;
    // A value that names a file that does not exist is treated like a missing one and falls
    // through to the default name in the install folder.
    if (GetDriverRegString(valueName, id, path) && FileExists(path)) return Accept(path, out);
    if (!defaultFileName || !*defaultFileName) return false;
    std::wstring installPath;
    if (!GetInstallPath(id, installPath)) return false;
    path = installPath + defaultFileName;
    if (!FileExists(path)) return false;
    return Accept(path, out);
}

bool GetServicePath(const DriverIdentity& id, std::wstring& out)
{
    out.clear();
    std::wstring installPath;
    if (!GetInstallPath(id, installPath)) return false;
    std::wstring name;
    if (!GetDriverRegString(L"VIGSRV_NAME", id, name)) name = L"VGSRV01.EXE";
    return Accept(installPath + name, out);
}

bool GetProfilePath(const DriverIdentity& id, std::wstring& out)
{
    TraceScope trace(L"GetProfilePath");
    out.clear();
    if (id.driverName.empty() || id.modelId.empty()) return false;
    // With no default file name, this call can succeed only through the driver's own value;
    // otherwise the value named after the model id under the profile key is tried.
    if (GetDriverFilePath(L"Profile", nullptr, id, out)) return true;
    CDatReader reader;
    if (!LoadFor(reader, id)) return false;
    const bool found = Accept(reader.GetPrivateRegString(kProfileKeyPath, id.modelId), out);
    trace.Print(L"Profile : %s\n", out.c_str());
    return found;
}

DWORD GetBdApiVersion(const std::wstring& driverName, const std::wstring& printerName)
{
    CDatReader reader;
    const bool loaded = printerName.empty() ? reader.LoadByDriver(driverName) : reader.LoadByPrinter(printerName);
    if (!loaded) return 0;
    // Without a driver name from the caller, the key path needs the one the spooler gave during
    // loading.
    const std::wstring& driver = driverName.empty() ? reader.DriverName() : driverName;
    const long version = reader.GetPrivateRegDword(DriverKeyPath(driver), L"BDAPI_VERSION");
    return version == -1 ? 0 : static_cast<DWORD>(version);
}

} // namespace vig
