#pragma once
// A value the driver's set-up keeps in one of the sub-keys of a machine key named after the driver
// (its support address, its problem solver's key file): the preferred sub-key is looked at first,
// then the others in enumeration order, the key in the default and then in the 32-bit registry view.

#include <functional>
#include <string>

namespace vig {

// The first value `value` under HKEY_LOCAL_MACHINE `key` that `accept` takes; empty when none.
std::wstring FindPreferredSubKeyValue(const std::wstring& key, const wchar_t* value,
                                      const std::function<bool(const std::wstring&)>& accept);

// "software\NORVA\" + driver + " TS_URL": the driver's support address key ("TSupportURL").
std::wstring SupportUrlKeyPath(const std::wstring& driverName);

} // namespace vig
