#pragma once
// What a driver package's "package.ini" says: the driver to register, the files that go into the
// driver directory and the printers (with their ports) to add. Text only; no Windows headers.
//
//   [Driver]   Name, DriverFile, ConfigFile, DataFile, HelpFile (optional)
//   [Files]    File = NAME      (taken from the package folder, into both driver directories)
//              File = FOLDER\NAME  (from that sub-folder of the package folder into the same one of each
//                driver directory)
//              Binary = NAME    (built per architecture, taken from that architecture's binary folder)
//              Binary64 = NAME  (only the 64-bit build, only into the 64-bit driver directory)
//              Binary32 = NAME  (the same for 32 bits)
//              any Binary key = BUILT NAME > INSTALLED NAME  (when the build names it differently; one
//                build may be installed under several names)
//              any Binary key = BUILT NAME > FOLDER\INSTALLED NAME  (into a sub-folder of the driver
//                directory; such files are not registered with the spooler)
//   [Ports]    Port = NAME      (created when missing, removed again on uninstall)
//   [Printers] Printer = PRINTER NAME, PORT NAME
//   [Registry] Value = KEY PATH | VALUE NAME | sz:TEXT  (or dword:NUMBER; see RegistryValue.h), written
//              under HKEY_LOCAL_MACHINE in both registry views
//   [UserRegistry] Value = ...  (the same, under HKEY_CURRENT_USER)

#include "Bitness.h"
#include "IniText.h"
#include "RegistryValue.h"

#include <optional>
#include <string>
#include <vector>

namespace vigsim {

struct PrinterEntry {
    std::string name;
    std::string port;
};

struct BinaryFile {
    std::string source;           // the name in the architecture's binary folder
    std::string target;           // the name in the driver directory, or "FOLDER\NAME" in a sub-folder of it
    std::optional<Bitness> only;  // empty: both architectures

    bool For(Bitness bitness) const noexcept { return !only || *only == bitness; }
};

struct PackageDescription {
    std::string driverName;
    std::string driverFile;
    std::string configFile;
    std::string dataFile;
    std::string helpFile; // may be empty
    std::vector<std::string> files; // each a plain name or "FOLDER\NAME"
    std::vector<BinaryFile> binaries;
    std::vector<std::string> ports;
    std::vector<PrinterEntry> printers;
    std::vector<RegistryValue> machineValues; // [Registry]
    std::vector<RegistryValue> userValues;    // [UserRegistry]

    // The binaries that architecture's build supplies.
    std::vector<BinaryFile> BinariesFor(Bitness bitness) const;
    // Every file name that architecture's driver directory receives: the files, then the binaries
    // (installed names, sub-folder ones included).
    std::vector<std::string> FilesFor(Bitness bitness) const;
};

// The sub-folder of the driver directory an installed name puts its file into ("" for the directory
// itself).
std::string SubFolderOf(const std::string& target);

inline constexpr std::size_t kMaxFileName = 100;
inline constexpr std::size_t kMaxPrinterName = 200; // the spooler allows 220
inline constexpr std::size_t kMaxListEntries = 64;

// Checks names (plain file names, or one plain sub-folder name and a plain file name for an installed
// file; printer names without "\" or ","), duplicates (per driver directory: the same name may be
// installed once for each architecture), list sizes and that the driver, configuration, data and help
// files are among the files each driver directory receives.
// Registry values: the line syntax, and each key path and value name once per section.
bool ReadPackageDescription(const IniText& ini, PackageDescription& out, std::string& error);

} // namespace vigsim
