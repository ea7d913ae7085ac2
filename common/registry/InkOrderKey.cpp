/*
 * Tries the driver's machine key in the registry directly and turns to the user-data library only
 * when that open fails; the yes-or-no query makes the same attempts and drops the opened key at
 * once.
 */
#include "registry/InkOrderKey.h"

#include "registry/RegistryKey.h"
#include "registry/UsrDatRegistry.h"

namespace vig {

std::wstring InkOrderKeyPath(const std::wstring& driverName) { return L"Software\\NORVA\\" + driverName + L" IO_URL"; }

bool InkOrderOffered(const std::wstring& driverName) { return OpenInkOrderKey(driverName) != nullptr; }

std::unique_ptr<RegistryKey> OpenInkOrderKey(const std::wstring& driverName)
{
    if (driverName.empty()) return nullptr;
    const std::wstring path = InkOrderKeyPath(driverName);
    auto direct = std::make_unique<RegistryKey>(HKEY_LOCAL_MACHINE, path, KEY_READ);
    if (direct->Open()) return direct;
    auto routed = std::make_unique<UsrDatRegistry>(path, KEY_READ);
    if (routed->Open()) return routed;
    return nullptr;
}

} // namespace vig
