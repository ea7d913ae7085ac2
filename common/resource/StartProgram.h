#pragma once
// Starting another program without waiting for it.

#include <string>

namespace vig {

// True when the process was created; its handles are closed at once.
bool StartProgram(const std::wstring& commandLine);

} // namespace vig
