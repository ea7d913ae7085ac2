/*
 * Tells whether a driver-named machine key opens, trying the registry first and the UsrDatRegistry
 * route only when that fails.
 */
#include "registry/InkOrderKey.h"

#include "registry/RegistryKey.h"
#include "registry/UsrDatRegistry.h"

namespace vig {

std::wstring InkOrderKeyPath(const std::wstring& driverName) { return L"Software\\NORVA\\" + driverName + L" IO_URL"; }

bool InkOrderOffered(const std::wstring& driverName)
{
    // An empty name would otherwise probe a key called just " IO_URL".
    if (driverName.empty()) return false;
    const std::wstring path = InkOrderKeyPath(driverName);
    RegistryKey direct(HKEY_LOCAL_MACHINE, path, KEY_READ);
    if (direct.Open()) return true;
    UsrDatRegistry routed(path, KEY_READ);
    return routed.Open();
}

} // namespace vig
