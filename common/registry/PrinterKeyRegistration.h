#pragma once
// Registering a new printer key: the clean-up, the new "P" + 16-digit sub-key with its first values,
// and the defaults that the driver's status-monitor library fills in.

#include "registry/PrinterKeyPaths.h"

#include <string>

namespace vig {

// Results of CreatePrinterKey.
enum : int {
    kKeyCreated = 0,
    kKeySettingNotZero = 1,  // "Setting" did not read back as 0
    kKeyNameNotWritten = 2,
    kKeyNotCreated = 3,
    kKeyListNotOpened = 4,
    kKeyPathTooLong = 5,     // the sub-key path does not fit the caller's 259 characters
    kKeyPathNotFormatted = 6,
};

// Results of ApplyPrnDllDefaults besides the export's own.
enum : int {
    kPrnDllNotLoaded = 4,
    kPrnDllExportMissing = 5,
};

// Cleans up both lists, then creates the first free sub-key "P%016d" of the target's list (one that
// already exists is never taken over) and writes "Name", "Setting" = 0 and "Timer" = 10. `path` gets
// the new key's path as soon as "Name" is written.
int CreatePrinterKey(const PrinterKeyTarget& target, std::wstring& path);

// Loads the status-monitor library of the printer's driver (GetPrnDllPath) and calls its
// PrSetRegDefaultValue(printer, driver, port, model ID, no profile name); the export's result.
int ApplyPrnDllDefaults(const std::wstring& printerName, const std::wstring& portName, const std::wstring& modelId);

} // namespace vig
