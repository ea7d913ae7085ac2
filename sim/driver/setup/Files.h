#pragma once
// File and folder steps of the set-up program.

#include <windows.h>

#include <cstddef>
#include <string>

namespace vigsim {

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
// The folder part of a path (without the trailing backslash); empty when there is none.
std::wstring ParentFolder(const std::wstring& path);
// An absolute path with backslashes; throws when it cannot be made.
std::wstring FullPath(const std::wstring& path);
// The folder this program was started from.
std::wstring ProgramFolder();

bool FileExists(const std::wstring& path);
bool FolderExists(const std::wstring& path);
// Creates the folder and any missing parents.
void MakeFolders(const std::wstring& folder);

// The first `maxBytes` bytes at most; with `wholeFile`, a longer file is an error.
std::string ReadFileHead(const std::wstring& path, std::size_t maxBytes, bool wholeFile);

// Copies, replacing what is there.
void CopyOver(const std::wstring& from, const std::wstring& to);
// True when the file was there and is gone; a missing file is not an error.
bool RemoveFile(const std::wstring& path);
// True when the folder was there, empty, and is gone; a missing or non-empty folder is not an error.
bool RemoveEmptyFolder(const std::wstring& path);

} // namespace vigsim
