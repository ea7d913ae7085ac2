#include "resource/VersionPanelSource.h"

#include "portable/Text.h"
#include "resource/FileVersion.h"
#include "resource/ModulePaths.h"
#include "resource/RegRead.h"
#include "resource/ResourceModule.h"
#include "trace/TraceScope.h"
#include "win/Handles.h"
#include "win/LibraryLoad.h"
#include "win/ProcAddress.h"
#include "win/WinText.h"

#include <iterator>
#include <optional>
#include <vector>

namespace vig {

namespace {

constexpr wchar_t kBdApiInfoKey[] = L"Software\\NORVA\\BDAPIInfo";

// The result of the read is not checked: `value` starts empty, and callers take empty text as an
// absent value.
std::u16string RegText(const std::wstring& subKey, const wchar_t* name)
{
    std::wstring value;
    ReadRegText(HKEY_LOCAL_MACHINE, subKey.c_str(), name, value, kMaxPathChars - 1);
    return ToU16(value);
}

std::optional<std::u16string> VersionOf(const std::wstring& file)
{
    std::wstring version;
    if (file.empty() || !GetFileVersionString(file, version)) return std::nullopt;
    return ToU16(version);
}

// Two steps can fail, finding the driver's file and reading its version, and both give an empty
// optional. `defaultName` may be null, as for "N_SRCV".
std::optional<std::u16string> DriverFileVersion(const wchar_t* valueName, const wchar_t* defaultName,
                                                const DriverIdentity& id)
{
    std::wstring path;
    if (!GetDriverFilePath(valueName, defaultName, id, path)) return std::nullopt;
    return VersionOf(path);
}

std::optional<std::u16string> DriverVersion(const DriverIdentity& id)
{
    std::wstring profile;
    if (!GetProfilePath(id, profile) || !FileExists(profile)) return std::nullopt;
    // A missing key reads as the default "N/A" and leaves the line as the dialog has it.
    wchar_t value[kMaxPathChars + 1] = {};
    const DWORD length = ::GetPrivateProfileStringW(id.modelId.c_str(), L"NVWVER", L"N/A", value,
                                                    static_cast<DWORD>(std::size(value)), profile.c_str());
    // A full buffer makes the call return its size less one, here kMaxPathChars, so that length
    // means the text may be cut. Such text becomes empty and is dropped by the next line rather
    // than shown shortened.
    const std::wstring text(value, length < kMaxPathChars ? length : 0);
    if (text.empty() || text == L"N/A") return std::nullopt;
    return ToU16(text);
}

std::optional<std::u16string> OwnVersion()
{
    std::vector<wchar_t> path(kMaxPathChars, L'\0');
    const DWORD length = ::GetModuleFileNameW(OwnModule(), path.data(), static_cast<DWORD>(path.size()));
    // GetModuleFileNameW returns the whole buffer size when the path is cut, so only a smaller,
    // nonzero length is a complete path.
    if (length == 0 || length >= path.size()) return std::nullopt;
    return VersionOf(std::wstring(path.data(), length));
}

// The driver's own file first, then the program's and the system's folders; never the current
// folder or PATH.
UniqueModule LoadCommLibrary(const DriverIdentity& id, const std::wstring& name)
{
    std::wstring path;
    if (JoinInstallPath(id, name, path) && FileExists(path))
        if (UniqueModule library(LoadLibraryFromPath(path)); library) return library;
    return UniqueModule(LoadLibraryFromDefaultDirs(name));
}

EnvInfoProbe ProbeEnvInfo(const DriverIdentity& id, const std::u16string& fileName)
{
    if (!EqualsNoCase(fileName, u"BDAPI.DLL")) return EnvInfoProbe::NotProbed;
    UniqueModule library(LoadCommLibrary(id, L"BDAPI.DLL"));
    if (!library) return EnvInfoProbe::NotLoaded;
    return ExportsProc(library.Get(), "BDGetEnvInfo") ? EnvInfoProbe::HasEnvInfo : EnvInfoProbe::LacksEnvInfo;
}

} // namespace

CommLibraryInputs GatherCommLibraryInputs(const DriverIdentity& id)
{
    TraceScope trace(L"GatherCommLibraryInputs");
    CommLibraryInputs comm;
    comm.generation = GetBdApiVersion(id.driverName, id.printerName);
    if (!id.driverName.empty()) {
        const std::wstring driverKey = DriverKeyPath(id.driverName);
        comm.driverKeyPresent = RegKeyExists(HKEY_LOCAL_MACHINE, driverKey.c_str());
        const std::u16string file = RegText(driverKey, L"BDAPI32");
        if (!file.empty()) comm.fileName = file;
        DWORD agentType = 0;
        comm.agent = ReadRegNumber(HKEY_LOCAL_MACHINE, driverKey.c_str(), L"SAgentType", agentType) && agentType != 0;
        comm.addOn = !RegText(driverKey, L"ADDNETWORK_NAME").empty();
    }
    comm.infoKeyPresent = RegKeyExists(HKEY_LOCAL_MACHINE, kBdApiInfoKey);
    if (comm.infoKeyPresent) {
        comm.bdApiVersion = RegText(kBdApiInfoKey, L"BDAPIVersion");
        comm.version = RegText(kBdApiInfoKey, L"Version");
        comm.bdApi2Version = RegText(kBdApiInfoKey, L"BDAPI2Version");
        comm.bdApi4Version = RegText(kBdApiInfoKey, L"BDAPI4Version");
    }
    comm.envInfo = ProbeEnvInfo(id, comm.fileName);
    trace.Print(L"BDAPI_VERSION : %u\n", static_cast<unsigned>(comm.generation));
    trace.Print(L"BDAPI32 : %s\n", ToWide(comm.fileName).c_str());
    return comm;
}

VersionPanelInputs GatherVersionPanelInputs(const DriverIdentity& id)
{
    TraceScope trace(L"GatherVersionPanelInputs");
    VersionPanelInputs inputs;
    inputs.driverVersion = DriverVersion(id);
    inputs.launcherVersion = DriverFileVersion(L"N_SENV", L"VGRUN01.EXE", id);
    inputs.libraryVersion = OwnVersion();
    inputs.srcvVersion = DriverFileVersion(L"N_SRCV", nullptr, id);
    inputs.comm = GatherCommLibraryInputs(id);
    return inputs;
}

} // namespace vig
