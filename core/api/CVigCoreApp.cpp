// The library's global application object: its construction at load time fixes the process-wide
// settings that must not change while the library is loaded.

#include "trace/TraceScope.h"

#include <windows.h>

namespace {

class CVigCoreApp {
public:
    CVigCoreApp() { vig::TraceScope::ReadSwitch(); }
};

CVigCoreApp theApp;

} // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) ::DisableThreadLibraryCalls(instance);
    return TRUE;
}
