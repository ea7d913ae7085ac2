#pragma once
// What the status window's trouble-shooting button does for a status record: open the record's
// text, show the steps dialog on the record's resource, or call the driver's utility library.

#include <windows.h>

namespace vig {

class CPrinterStatus;
struct PrinterIdentity;

// Runs the record's kind (2 to 6; 1 opens the text when it is a web address or an existing file).
// The utility library is loaded for the call and freed after it; a missing library or function does
// nothing. `button` is greyed while the steps dialog runs. Returns after the action ended.
void RunTroubleShooting(HWND owner, HINSTANCE resources, const CPrinterStatus& status, const PrinterIdentity& printer,
                        HWND button);

} // namespace vig
