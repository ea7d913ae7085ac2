#pragma once
// Reading a parameter file whole, for the driver's programs that are started with "/FU".

#include <windows.h>

#include <string>

namespace vigsim {

// The file's bytes; false when it cannot be opened or read whole, or is longer than `maxBytes`.
bool ReadWholeFile(const std::wstring& path, DWORD maxBytes, std::string& bytes);

} // namespace vigsim
