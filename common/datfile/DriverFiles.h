#pragma once
// Where a printer driver's files are: the driver directory, the driver data file and the names its
// section "User Mode Printer Driver Information" gives.

#include <windows.h>

#include <string>

namespace vig {

inline constexpr wchar_t kDriverInfoSection[] = L"User Mode Printer Driver Information";

struct DriverFiles {
    std::wstring driverName;
    std::wstring driverDir; // driver file's folder, without trailing backslash
    std::wstring dataFile;  // full path of the driver data file
    std::wstring helpFile;  // the driver's own help file; known when found by printer
};

// Through the spooler: the driver of an installed printer, or an installed driver by name.
bool FindDriverFilesByPrinter(const std::wstring& printerName, DriverFiles& files);
bool FindDriverFilesByDriver(const std::wstring& driverName, DriverFiles& files);

// Fills driverDir and dataFile from the spooler's driver and data-file paths.
void DeriveDriverFiles(const std::wstring& driverPath, const std::wstring& dataFileName, DriverFiles& files);

// A string key of the driver data file's "User Mode Printer Driver Information" section, at most
// `maxChars` characters; empty when missing.
std::wstring ReadDriverInfoKey(const DriverFiles& files, const wchar_t* key, DWORD maxChars = MAX_PATH - 1);

// A file named by the data file, relative to the driver directory unless it holds a backslash.
std::wstring ResolveDriverFile(const DriverFiles& files, const std::wstring& name);

// The install script named by key "SADatI"; empty when the key is missing.
std::wstring InstallScriptPath(const DriverFiles& files);

} // namespace vig
