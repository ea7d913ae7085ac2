#pragma once
// The name of the shared status map that the printing side creates while a job prints.

#include <string>
#include <string_view>

namespace vig {

// "N_VIGS_" and the open name with every "\" turned into "/": in a kernel object's name a "\" would
// name a namespace.
std::wstring StatusMapName(std::wstring_view openName);

} // namespace vig
