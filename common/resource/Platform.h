#pragma once
// Small questions about the running system.

namespace vig {

// True on the NT platform family.
bool IsNTBased();

} // namespace vig
