#pragma once
// A printer's per-user key: found by its name, registered when missing.

#include <string>

namespace vig {

// Finds the key of the printer (local list), or of the port when the printer name is empty and the
// port name is not (network list; `network` is set). 0 when the key exists; otherwise registers a new
// key and returns CreatePrinterKey's result, or when that is 0 the result of ApplyPrnDllDefaults;
// `created` is set when that final result is 0. `path` is the key's path whenever the key exists.
// -1 when both names are empty or the name does not fit 259 characters.
int GetPrinterKey(const std::wstring& printerName, const std::wstring& portName, const std::wstring& modelId,
                  bool& network, std::wstring& path, bool& created);

} // namespace vig
