#pragma once
// Finding a printer's per-user key by its "Name" value.

#include <string>

namespace vig {

class RegistryKey;

// Results of GetTargetPrnKey.
enum : int {
    kTargetFound = 0,
    kTargetNotFound = 1,
    kTargetListMissing = 4,
};

// Searches the local list (or the network list when `network`) for the sub-key whose "Name" equals
// `name` without regard to case. On success `path` is the list path + "\" + the sub-key's name, at most
// 259 characters (a key whose path would be longer is passed over).
int GetTargetPrnKey(const std::wstring& name, bool network, std::wstring& path);

// True when the open printer key's "Name" equals `name` without regard to case.
bool NamesPrinter(const RegistryKey& key, const std::wstring& name);

// The key of the printer, or of the port when the printer name is empty (ChoosePrinterKeyTarget).
bool FindPrinterKey(const std::wstring& printerName, const std::wstring& portName, std::wstring& path);

} // namespace vig
