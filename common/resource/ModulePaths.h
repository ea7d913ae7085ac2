#pragma once
// Paths of the driver's per-model modules, named by the model's section of the model profile
// (the status-monitor library's "PrnDll" path is registry/PrnDllPath.h, joined here too).

#include "datfile/DriverPaths.h"

#include <string>

namespace vig {

// The driver's bitmap module: install path + the model section's "BmpDll".
bool GetBmpDllPath(const DriverIdentity& id, std::wstring& out);

// The driver's install path (a full path) + `name`; false, with `out` empty, when the install path
// cannot be found, when `name` is empty or a full path of its own, or when the result is longer
// than 259 characters.
bool JoinInstallPath(const DriverIdentity& id, const std::wstring& name, std::wstring& out);

// A string of a profile section, at most 259 characters; empty when missing or longer.
std::wstring ReadProfileText(const std::wstring& profilePath, const std::wstring& section, const wchar_t* key);

} // namespace vig
