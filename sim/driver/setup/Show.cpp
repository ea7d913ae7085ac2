/*
 * Prints a report of the spooler's state: first the local printers with the driver each one uses,
 * then the registered drivers of x64 and x86. Spooler.h supplies the data as plain copies, and
 * ShowFiles() lays out a driver's files the same way in both parts.
 */
#include "Show.h"

#include "Console.h"
#include "Spooler.h"

namespace vigsim {
namespace {

void ShowFiles(const DriverFiles& driver)
{
    Say(L"    driver path  " + driver.driverPath);
    Say(L"    data file    " + driver.dataFile);
    Say(L"    config file  " + driver.configFile);
    for (const std::wstring& file : driver.dependentFiles) Say(L"    dependent    " + file);
}

} // namespace

void ShowPrinters()
{
    const std::vector<PrinterSummary> printers = ListPrinters();
    Say(L"printers (" + std::to_wstring(printers.size()) + L"), drivers as a " + OwnArchitecture().name +
        L" program sees them:");
    for (const PrinterSummary& printer : printers) {
        Say(L"  \"" + printer.name + L"\"");
        Say(L"    driver       " + printer.driver);
        Say(L"    port         " + printer.port);
        DWORD error = ERROR_SUCCESS;
        // An unreadable driver costs only its own lines and the loop goes on, whereas a failure in
        // ListPrinters() or ListDrivers() throws and ends the report.
        if (const auto driver = PrinterDriver(printer.name, error)) ShowFiles(*driver);
        else Say(DescribeError(L"    (driver not readable)", error));
    }
    for (const Architecture* architecture : {&kX64, &kX86}) {
        const std::vector<DriverFiles> drivers = ListDrivers(*architecture);
        Say(L"drivers for " + std::wstring(architecture->environment) + L" (" + std::to_wstring(drivers.size()) + L"):");
        for (const DriverFiles& driver : drivers) {
            Say(L"  \"" + driver.name + L"\"");
            ShowFiles(driver);
        }
    }
}

} // namespace vigsim
