/*
 * Looks up the test printer driver that must already be installed in the spooler, and wraps the
 * profile writes and the adding and deleting of printers that go with it.
 */
#include "RegTestDriver.h"

#include "TestFiles.h"
#include "TestPrinters.h"

#include "win/Handles.h"

#include <windows.h>
#include <winspool.h>

namespace vigtest {

namespace {

RegTestInstall Find()
{
    RegTestInstall install;
    install.driverDir = DriverDirectory();
    install.installDir = install.driverDir + L"\\REGTEST";
    install.profilePath = install.driverDir + L"\\REGTEST.INI";
    install.ok = DriverInstalled(kRegTestDriver) && Exists(install.profilePath) &&
                 Exists(install.installDir + L"\\VIGREGPRN.DLL");
    if (!install.ok)
        install.error =
            L"the test fixture did not install tests/win/registry/packages/regtest into " + install.driverDir;
    return install;
}

} // namespace

const RegTestInstall& FindRegTestDriver()
{
    // The first call does the lookup and its result, failure included, stays for the rest of the
    // process, so a driver installed later is not noticed.
    static const RegTestInstall install = Find();
    return install;
}

void WriteRegTestProfile(const std::wstring& modelLines)
{
    WriteProfileSection(FindRegTestDriver().profilePath, kRegTestModel, modelLines);
}

bool AddRegTestPrinter(const std::wstring& name) { return AddPrinterForDriver(name, kRegTestDriver, kRegTestPort); }

bool DeleteRegTestPrinter(const std::wstring& name) { return DeletePrinterByName(name); }

} // namespace vigtest
