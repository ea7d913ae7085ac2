#pragma once
// Starting another program without waiting for it.

#include <string>

namespace vig {

// True when the process was created; its handles are closed at once. `applicationName`, when given,
// names the program file, so the command line's first word need not be quoted.
bool StartProgram(const std::wstring& commandLine, const std::wstring& applicationName = {});

} // namespace vig
