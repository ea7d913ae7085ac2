#pragma once
// The tray entry a status window offers: when the printer's tray icon is switched on but has no
// log-on entry yet, the launcher is asked to put the question to the user.

#include "base/PrinterIdentity.h"

namespace vig {

void StartTrayEntry(const PrinterIdentity& identity);

} // namespace vig
