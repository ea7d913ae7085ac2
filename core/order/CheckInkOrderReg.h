#pragma once
// Whether the driver offers ink ordering, for a caller that may run while the driver's set-up is
// still writing its keys.

#include <string>

namespace vig::order {

// 1 when the driver's ordering key ("Software\NORVA\" + driver + " IO_URL") opens directly or
// through the driver's user-data library; when it does not, it is looked for again through the
// user-data library after each of up to three waits of one second. 0 when it never opens.
int CheckInkOrderReg(const std::wstring& driverName);

} // namespace vig::order
