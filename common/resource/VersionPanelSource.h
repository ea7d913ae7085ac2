#pragma once
// Gathers the version panel's inputs for a printer's driver from the model profile, the driver's files
// and the registry.

#include "datfile/DriverPaths.h"
#include "portable/VersionPanel.h"

namespace vig {

// The communication library's part: the driver key and "Software\NORVA\BDAPIInfo" of HKEY_LOCAL_MACHINE,
// the driver's generation, and for "BDAPI.DLL" whether it loads and exports "BDGetEnvInfo".
CommLibraryInputs GatherCommLibraryInputs(const DriverIdentity& id);

VersionPanelInputs GatherVersionPanelInputs(const DriverIdentity& id);

} // namespace vig
