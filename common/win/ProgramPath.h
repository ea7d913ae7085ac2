#pragma once
// The full path of the program the calling process runs.

#include <string>

namespace vig {

// Empty when it cannot be got or is longer than a path buffer.
std::wstring CallingProgramPath();

} // namespace vig
