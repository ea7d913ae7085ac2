#pragma once
// The parameter files through which the library and the tray program hand printer identities and
// switches to the launcher and the tray program: a temporary file ("N_S" prefix, temporary folder),
// UTF-16LE without a byte-order mark, written in one write.
//
// The library passes its launcher files by their bare name (the launcher looks them up in the
// temporary folder); every other writer passes the full path.

#include <string>

namespace vig {

// Writes `text` (its UTF-16 units as they are: a terminating zero only when the text holds one) to a
// new temporary file, created anew, shared for reading and marked temporary. `fileName` receives the
// bare file name or the full path; it is empty when the temporary folder cannot be had or the file
// cannot be written (a file that was created is deleted again).
bool WriteParameterFile(const std::wstring& text, std::wstring& fileName, bool bareName);

// The temporary folder, ending in a backslash; empty when the system gives none that fits.
std::wstring TempFolder();

// The full path of a parameter file given by its bare name (in the temporary folder) or its path;
// empty for a bare name when there is no temporary folder.
std::wstring ParameterFilePath(const std::wstring& fileName);

// Deletes a parameter file that was not handed on (its reader deletes it otherwise).
bool DeleteParameterFile(const std::wstring& fileName);

} // namespace vig
