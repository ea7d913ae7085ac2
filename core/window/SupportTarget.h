#pragma once
// Where the status window's support button leads: the problem solver's key file, else the driver's
// support address. Both are found in the machine's registry under the driver's own keys.

#include <string>

namespace vig {

enum SupportKind : int {
    kSupportNone = 0,
    kSupportKeyFile = 1, // the problem solver's key file
    kSupportUrl = 2,     // the support address
};

struct SupportTarget {
    int kind = kSupportNone;
    std::wstring target;
};

// HKEY_LOCAL_MACHINE "software\NORVA\" + driver + " PSolver", value "KeyFile", then
// "software\NORVA\" + driver + " TS_URL", value "TSupportURL": each key in the default and in the
// 32-bit registry view, its preferred sub-key first, then the others in enumeration order. Only an
// existing file counts as key file and only an http or https address as support address.
SupportTarget FindSupportTarget(const std::wstring& driverName);

} // namespace vig
