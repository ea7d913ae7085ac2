#include "registry/PrnDllPath.h"

#include "resource/ModulePaths.h"
#include "trace/TraceScope.h"

namespace vig {

bool GetPrnDllPath(const DriverIdentity& id, std::wstring& path)
{
    TraceScope trace(L"GetPrnDllPath");
    path.clear();
    std::wstring profile;
    if (!GetProfilePath(id, profile)) return false;
    if (!JoinInstallPath(id, ReadProfileText(profile, id.modelId, L"PrnDll"), path)) return false;
    trace.Print(L"PrnDll : %s\n", path.c_str());
    return true;
}

} // namespace vig
