#pragma once
// The three registry calls a key object can have rerouted: opening a key, reading a value and closing
// the handle. Keys use the registry functions unless a route is given (UsrDatRegistry's library).

#include <windows.h>

namespace vig {

class RegistryRoute {
public:
    virtual ~RegistryRoute() = default;
    virtual LSTATUS OpenKey(HKEY root, const wchar_t* subKey, REGSAM access, HKEY& handle) = 0;
    // RegQueryValueExW without the type: `data` may be null to ask for the size.
    virtual LSTATUS QueryValue(HKEY handle, const wchar_t* name, BYTE* data, DWORD& size) = 0;
    virtual void CloseKey(HKEY handle) = 0;
};

} // namespace vig
