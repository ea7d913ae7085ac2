#pragma once
// The printer key's sub-key "IC_JP": the ink-monitor pop-up state, first copied from the driver's
// machine key "software\NORVA\" + driver name + " IC_JP".

#include <windows.h>

#include <string>

namespace vig {

// When "IC_JP" exists: `envCheck` = its "EnvCheck" (1 when missing), result 1. Otherwise copies
// "Initialize" and "Disable" (0 when missing) from the machine key into a new "IC_JP" with
// "EnvCheck" = 1 (`envCheck` = 1); when "Initialize" was non-zero, deletes every sub-key of "IC_JP"
// and sets "Initialize" to 0; result 0. -1 when the machine key cannot be opened or "IC_JP" cannot be
// created. Without `writeEnvCheck` (the ink monitor's own preparation) "EnvCheck" is not written.
int PrepareIcJpKey(const std::wstring& printerKeyPath, const std::wstring& driverName, DWORD& envCheck,
                   bool writeEnvCheck = true);

} // namespace vig
