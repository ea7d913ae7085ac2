#pragma once
// Deleting a key with everything below it.

#include <windows.h>

namespace vig {

// While the key has a first sub-key, that sub-key's tree is deleted; then the key's values one by one,
// then the key itself. True when the key is gone.
bool DeleteKeyTree(HKEY parent, const wchar_t* name);

} // namespace vig
