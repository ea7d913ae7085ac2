#pragma once
// Removing the printer keys whose printer is gone, before a new key is registered.

namespace vig {

// Local list: a key is stale when its "Name" is missing or empty, when that printer cannot be opened
// for use, or when its level-2 information cannot be read or lacks a driver name or a print
// processor. Network list: a key is stale only when its "Name" is missing or empty (port names are
// never checked). A stale key gets "Setting" = 255 and is then deleted with its sub-keys.
// Runs under the printer-list lock. Results: 0, or -1 when the local list, or then the network list,
// cannot be opened (the walk stops there).
int CleanUpPrinterKeys();

} // namespace vig
