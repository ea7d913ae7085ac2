#pragma once
// Installing and removing a driver package: files into each architecture's driver directory, the
// driver's registration in each environment, the registry values, the ports and the printers.
// Installing again replaces everything the package owns.

#include "BinarySources.h"
#include "Package.h"

#include <vector>

namespace vigsim {

void Install(const Package& package, const std::vector<ArchitecturePart>& parts);
void Uninstall(const Package& package);

} // namespace vigsim
