#pragma once
// The spooler calls of the set-up program: driver directories, driver registrations and printers.

#include "Architecture.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace vigsim {

struct DriverRegistration {
    std::wstring name;
    std::wstring driverFile; // file names inside the driver directory
    std::wstring configFile;
    std::wstring dataFile;
    std::wstring helpFile; // may be empty
    std::vector<std::wstring> dependentFiles;
};

// What the spooler answers for a driver (level 3): full paths.
struct DriverFiles {
    std::wstring name;
    std::wstring environment;
    std::wstring driverPath;
    std::wstring dataFile;
    std::wstring configFile;
    std::vector<std::wstring> dependentFiles;
};

struct PrinterSummary {
    std::wstring name;
    std::wstring driver;
    std::wstring port;
};

// The driver directory of an environment with its version-3 sub-folder, where driver files go.
std::wstring DriverDirectory(const Architecture& architecture);

bool DriverRegistered(const Architecture& architecture, const std::wstring& driverName);
void RegisterDriver(const Architecture& architecture, const DriverRegistration& driver);
// True when a registration was there and is gone.
bool UnregisterDriver(const Architecture& architecture, const std::wstring& driverName);
std::vector<DriverFiles> ListDrivers(const Architecture& architecture);

// The local printers.
std::vector<PrinterSummary> ListPrinters();
// True when the printer was there and is gone.
bool RemovePrinter(const std::wstring& name);
void CreatePrinter(const std::wstring& name, const std::wstring& port, const std::wstring& driver);
// The printer's driver as this process's environment sees it; nullopt when it cannot be read.
std::optional<DriverFiles> PrinterDriver(const std::wstring& printerName, DWORD& error);

} // namespace vigsim
