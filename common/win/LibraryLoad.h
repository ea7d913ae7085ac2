#pragma once
// Loading libraries without the search that reaches the current folder and PATH: by a full path
// from the folder a library belongs in, or by a bare name from the program's and the system's
// folders only. A library planted in the current folder or on PATH is never loaded.

#include <windows.h>

#include <string>

namespace vig {

// The library at `path`; the libraries it imports come from its own folder, the program's and the
// system's. Null, with nothing loaded, when the path is empty or not a full path.
HMODULE LoadLibraryFromPath(const std::wstring& path);

// A library by its bare name, from the program's folder and the system folders only. Null when the
// name is empty or holds a folder.
HMODULE LoadLibraryFromDefaultDirs(const std::wstring& name);

// A library of the system, from the system folder alone.
HMODULE LoadSystemLibrary(const std::wstring& name);

} // namespace vig
