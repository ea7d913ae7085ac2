#pragma once
// The user's country: a debugging override, else the country of the user's regional settings.

namespace vig {

// HKCU "Software\Norva\VIG3\Debug" "Debug_Nation" when non-empty, else HKCU
// "Control Panel\International\Geo" "Nation"; each read as a decimal number. -1 when neither is set.
int GetCountryCode();

} // namespace vig
