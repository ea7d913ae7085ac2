#pragma once
// A key of HKEY_LOCAL_MACHINE whose opening, value reads and closing go through the driver's
// user-data library while that library is bound (Initialize), and through the registry otherwise.
// Creating a key is never rerouted. Default access: read.

#include "registry/RegistryKey.h"

#include <string>

namespace vig {

class UsrDatRegistry : public RegistryKey {
public:
    explicit UsrDatRegistry(std::wstring subKey, REGSAM access = KEY_READ);

    enum Kind { kByPrinter = 1, kByDriver = 2 };

    // Binds the user-data library of the driver of printer `name` (kind 1) or of driver `name`
    // (kind 2). Results: 1 when the library is bound, for the call that binds it as for every later
    // call while it stays bound (the name of a later call is not looked at); 0 when the platform is
    // not NT-based of major version 5 or above (nothing changes); -1 when the driver, its library file
    // or one of the library's ordinals 1 to 20 cannot be found, or the kind is unknown.
    static int Initialize(int kind, const std::wstring& name);
    // Unbinds the library; later keys use the registry again.
    static void Release();

protected:
    std::shared_ptr<RegistryRoute> RouteForOpen() const override;
};

} // namespace vig
