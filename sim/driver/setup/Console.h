#pragma once
// What the set-up program tells its user: progress on standard output, problems on standard error.

#include <windows.h>

#include <string>

namespace vigsim {

void Say(const std::wstring& line);
void Warn(const std::wstring& line);

// "TEXT (error N: system message)" for a Win32 error code.
std::wstring DescribeError(const std::wstring& text, DWORD error);

// Widens ASCII text (what the package files are checked to hold).
std::wstring Widen(const std::string& ascii);

} // namespace vigsim
