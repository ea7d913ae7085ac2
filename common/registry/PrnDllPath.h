#pragma once
// The driver's status-monitor library: the model profile's "PrnDll" in the model's section, joined to
// the install path.

#include "datfile/DriverPaths.h"

#include <string>

namespace vig {

// The install path + "PrnDll". False when the install path cannot be found, the profile or its
// "PrnDll" key is missing, or the path does not fit 259 characters.
bool GetPrnDllPath(const DriverIdentity& id, std::wstring& path);

} // namespace vig
