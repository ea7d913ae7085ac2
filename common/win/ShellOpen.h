#pragma once
// Opening a document, a folder or a web address with the program the shell associates with it.

#include <windows.h>

#include <string>

namespace vig {

// ShellExecute's "open": its result as a number; above 32 means the shell took it.
int ShellOpen(HWND owner, const std::wstring& target);

// Whether `target` is an http or https address (ignoring case): the only web addresses the system
// hands the shell, so that a stored text cannot start a program instead.
bool IsWebAddress(const std::wstring& target);

// Whether `target` names an existing file (not a folder).
bool IsExistingFile(const std::wstring& target);

} // namespace vig
