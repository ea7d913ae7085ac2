#pragma once
// The process-wide binding of the driver's user-data library, through which UsrDatRegistry opens
// machine keys, reads their values and closes them. One binding at a time.

#include "datfile/DriverFiles.h"
#include "registry/RegistryRoute.h"

#include <memory>
#include <string>

namespace vig {

// The library's ordinals this system calls; all of 1 to 20 must be present for a binding.
inline constexpr int kUsrDatOrdinalCount = 20;
inline constexpr int kUsrDatOpenKeyOrdinal = 4;
inline constexpr int kUsrDatCloseKeyOrdinal = 7;
inline constexpr int kUsrDatQueryValueOrdinal = 11;

// Binds the library that the driver data file names ("USRDAT0164" in the x86-64 build, "USRDAT01" in
// the i386 build, relative to the driver directory; "USRDAT64.DLL" / "USRDAT32.DLL" when the key is
// missing). 1 when bound (also when a binding already exists, which is kept), -1 when the file is
// missing, does not load or lacks one of the ordinals.
int BindUsrDatLibrary(const DriverFiles& files);
// The same for a library file given directly.
int BindUsrDatLibraryFile(const std::wstring& path);
// Drops the binding. Keys still open through the library keep it loaded until they close.
void UnbindUsrDatLibrary();
bool IsUsrDatLibraryBound();

// The route of the current binding, or null while none exists.
std::shared_ptr<RegistryRoute> CurrentUsrDatRoute();

} // namespace vig
