#pragma once
// The process-wide current resource module (texts, dialogs) and bitmap module. The exports that show
// windows load the driver's modules, make them current for the time of the window and restore the
// previous ones afterwards; outside such a window texts come from the module holding this code.

#include "win/Handles.h"

#include <windows.h>

#include <string>

namespace vig {

// The module (library or program) this code is linked into.
HMODULE OwnModule() noexcept;

// Each setter returns the previous handle; null clears. The caller keeps ownership of the modules.
HMODULE SetCurrentResourceModule(HMODULE module) noexcept;
// The module set last, or OwnModule() when none is set.
HMODULE CurrentResourceModule() noexcept;
HMODULE SetCurrentBitmapModule(HMODULE module) noexcept;
// The module set last; null when none is set.
HMODULE CurrentBitmapModule() noexcept;

// Loads a resource-only module for its resources alone (no code runs), which also works for a module
// built for the other architecture.
UniqueModule LoadResourceModule(const std::wstring& path);

} // namespace vig
