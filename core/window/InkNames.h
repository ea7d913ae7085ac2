#pragma once
// The ink names under the ink tank view's gauges, in the form for the narrow labels (a line break
// between the words of a two-word name).

#include "portable/ids/StringIds.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace vig {

// Texts of the resource module: the label of ink code c is string kIdsInkLabelBase + c.

// The label of `inkCode` for the printer's model, from the resource module `resources`; empty when
// the module has none. For now every model of the module shares one set of names.
std::wstring InkLabelText(HMODULE resources, std::uint16_t inkCode);

} // namespace vig
