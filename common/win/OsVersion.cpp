/*
 * Wraps one GetVersionExW call, silencing the deprecation warning around that call alone.
 */
#include "win/OsVersion.h"

namespace vig {

bool ReadOsVersion(OSVERSIONINFOW& version)
{
    version = {};
    // GetVersionExW checks this size and fails without it, so it must be set after the zeroing.
    version.dwOSVersionInfoSize = sizeof version;
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#elif defined(_MSC_VER)
#pragma warning(push)
#pragma warning(disable : 4996)
#endif
    const BOOL known = ::GetVersionExW(&version);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#elif defined(_MSC_VER)
#pragma warning(pop)
#endif
    return known != FALSE;
}

} // namespace vig
