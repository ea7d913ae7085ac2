#pragma once
// The driver's ink-ordering settings: a machine key named after the driver. Its presence means the
// driver offers ink ordering.

#include "registry/RegistryKey.h"

#include <memory>
#include <string>

namespace vig {

// "Software\NORVA\" + driver name + " IO_URL".
std::wstring InkOrderKeyPath(const std::wstring& driverName);

// Whether the key opens for reading, in the registry or else through the driver's user-data library.
bool InkOrderOffered(const std::wstring& driverName);

// The key opened for reading the same way; null when it opens neither way (or the name is empty).
std::unique_ptr<RegistryKey> OpenInkOrderKey(const std::wstring& driverName);

} // namespace vig
