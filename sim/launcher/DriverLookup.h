#pragma once
// What the launcher stand-in needs to open a printer's status window, found the way the driver's
// own programs find it: the spooler gives the printer's driver and port and the driver's data file;
// the data file's "SADatI" names the install script, whose "InstallPath", "Profile" and "ModelID"
// entries give the install folder, the model profile and the model; the profile's model section
// names the status-monitor library ("PrnDll"), which lies in the install folder.

#include <string>

namespace vigsim {

struct StatusWindowTarget {
    std::wstring printerName, driverName, portName, modelId;
    std::wstring profilePath; // handed on as the data-file name
    std::wstring libraryPath; // the status-monitor library
    // The driver's resource module for the user's language: the profile's [Language] section names
    // a section per language ("DEU = 07, 01": primary language 0x07), whose "ResDll" lies in the
    // install folder. Empty when the profile names none for the language or the file is missing.
    std::wstring resourcePath;
};

// Fills what the options left empty. False with `problem` set when the library cannot be named.
bool FindStatusWindowTarget(StatusWindowTarget& target, std::wstring& problem);

} // namespace vigsim
