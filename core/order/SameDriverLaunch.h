#pragma once
// The driver's ink-order program asked from its menu: it is started again once for every printer
// of its driver, each start naming one printer.

#include <string>

namespace vig::order {

// Only mode "MENU" is served (else 0). For every local or connected printer of `driverName`, the
// calling program is started with
//   "PROGRAM" /A /T "MODE" /P "PRINTER" /O"PORT" /D "DRIVER" /M "MODEL"
// (/ASMRT in place of /A when the driver's "SMRT_VENDI" names an existing file). 1 when the
// printers could be listed, 0 when not.
int ExecuteInkOrderWithSameDrivers(const std::wstring& driverName, const std::wstring& modelId,
                                   const std::wstring& mode);

} // namespace vig::order
