#pragma once
// Where the driver's user-interface resource module is.

#include "datfile/DriverPaths.h"

#include <string>

namespace vig {

// The full path of the resource module: the one the driver's LMW module names when it exists,
// otherwise install path + "ResDll" of the user's language section of the model profile (".\" +
// "ResDll" when the install path cannot be found). False when neither gives a path.
bool GetResPath(const DriverIdentity& id, std::wstring& out);

} // namespace vig
