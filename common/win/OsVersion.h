#pragma once
// The running system's version as GetVersionEx reports it: the one place that calls the
// deprecated function, whose platform id and 9x build numbers nothing newer reports.

#include <windows.h>

namespace vig {

// False, with `version` zeroed apart from its size, when the system does not say.
bool ReadOsVersion(OSVERSIONINFOW& version);

} // namespace vig
