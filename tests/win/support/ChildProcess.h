#pragma once
// Running another test program as a process of its own and waiting for its exit code.

#include <windows.h>

#include <string>
#include <vector>

namespace vigtest {

// Starts `program` (by its path, each argument quoted) and waits up to `ms` for it: its exit code, or
// -1 when it could not be started or did not end in time.
long RunProgram(const std::wstring& program, const std::vector<std::wstring>& arguments, DWORD ms);

} // namespace vigtest
