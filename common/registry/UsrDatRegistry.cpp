/*
 * Opens HKEY_LOCAL_MACHINE keys through the driver's user-data library once Initialize() has bound
 * it. The binding belongs to the process and not to one key object, so Release() affects the later
 * opens of all of them.
 */
#include "registry/UsrDatRegistry.h"

#include "registry/UsrDatBinding.h"
#include "trace/TraceScope.h"

namespace vig {

namespace {

// True for major version 5 and up on the NT platform: 4 fails, 10 passes.
bool PlatformUsesUserData()
{
    OSVERSIONINFOEXW wanted = {};
    wanted.dwOSVersionInfoSize = sizeof wanted;
    wanted.dwPlatformId = VER_PLATFORM_WIN32_NT;
    wanted.dwMajorVersion = 5;
    DWORDLONG condition = 0;
    condition = ::VerSetConditionMask(condition, VER_PLATFORMID, VER_EQUAL);
    condition = ::VerSetConditionMask(condition, VER_MAJORVERSION, VER_GREATER_EQUAL);
    return ::VerifyVersionInfoW(&wanted, VER_PLATFORMID | VER_MAJORVERSION, condition) != FALSE;
}

} // namespace

UsrDatRegistry::UsrDatRegistry(std::wstring subKey, REGSAM access)
    : RegistryKey(HKEY_LOCAL_MACHINE, std::move(subKey), access)
{
}

int UsrDatRegistry::Initialize(int kind, const std::wstring& name)
{
    TraceScope trace(L"UsrDatRegistry::Initialize");
    trace.Print(L"kind : %d, name : %s\n", kind, name.c_str());
    if (!PlatformUsesUserData()) return 0;
    // Only a shortcut that saves the driver search; binding checks again under its lock.
    if (IsUsrDatLibraryBound()) return 1;
    DriverFiles files;
    bool found = false;
    if (kind == kByPrinter)
        found = FindDriverFilesByPrinter(name, files);
    else if (kind == kByDriver)
        found = FindDriverFilesByDriver(name, files);
    // An unknown kind leaves `found` false and ends as -1.
    const int result = found ? BindUsrDatLibrary(files) : -1;
    trace.Print(L"Result : %d\n", result);
    return result;
}

void UsrDatRegistry::Release()
{
    TraceScope trace(L"UsrDatRegistry::Release");
    UnbindUsrDatLibrary();
}

// Asked at each open without create; null, before any binding, selects the plain registry
// functions.
std::shared_ptr<RegistryRoute> UsrDatRegistry::RouteForOpen() const { return CurrentUsrDatRoute(); }

} // namespace vig
