#pragma once
// Which architectures a package is installed for, and where each one's binaries come from.
// This program's own architecture is required (its spooler calls use that environment); the other
// one is installed when its binary folder exists, and skipped with a notice when it does not.

#include "Architecture.h"
#include "CommandLine.h"
#include "PackageDescription.h"

#include <string>
#include <vector>

namespace vigsim {

struct ArchitecturePart {
    const Architecture* architecture;
    std::wstring binaryFolder;
};

std::vector<ArchitecturePart> ChooseArchitectures(const CommandLine& commandLine, const PackageDescription& package);

} // namespace vigsim
