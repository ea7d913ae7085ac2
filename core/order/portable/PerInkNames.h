#pragma once
// The names under which one ink's package pop-up is known: its per-ink key and the mutex that keeps
// one pop-up per printer and ink across processes (the ink monitor checks the same mutex before it
// starts the driver's ink-monitor program). Byte-only, so it is tested natively.

#include <string>

namespace vig::order {

// The ink's key under HKEY_CURRENT_USER: the printer's key + "\IC_JP\PopupInk" + the ink number.
std::wstring PerInkKeyPath(const std::wstring& printerKeyPath, const std::wstring& inkNumber);

// The printer name with every "\" made "/" (kernel object names cannot hold "\"), then the ink
// number.
std::wstring PackagePopupMutexName(const std::wstring& printerName, const std::wstring& inkNumber);

} // namespace vig::order
