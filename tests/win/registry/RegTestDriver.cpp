#include "RegTestDriver.h"

#include "TestFiles.h"

#include "win/Handles.h"

#include <windows.h>
#include <winspool.h>

namespace vigtest {

namespace {

wchar_t* Mutable(const wchar_t* text) { return const_cast<wchar_t*>(text); }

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
    static const RegTestInstall install = Find();
    return install;
}

void WriteRegTestProfile(const std::wstring& modelLines)
{
    WriteProfileSection(FindRegTestDriver().profilePath, kRegTestModel, modelLines);
}

bool AddRegTestPrinter(const std::wstring& name)
{
    vig::UniquePrinter existing;
    if (::OpenPrinterW(Mutable(name.c_str()), existing.Put(), nullptr)) return true;
    DEVMODEW settings = {};
    ::lstrcpynW(settings.dmDeviceName, name.c_str(), CCHDEVICENAME);
    settings.dmSpecVersion = DM_SPECVERSION;
    settings.dmSize = sizeof settings;
    PRINTER_INFO_2W info = {};
    info.pPrinterName = Mutable(name.c_str());
    info.pPortName = Mutable(kRegTestPort);
    info.pDriverName = Mutable(kRegTestDriver);
    info.pDevMode = &settings;
    info.pPrintProcessor = Mutable(L"winprint");
    info.pDatatype = Mutable(L"RAW");
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    const vig::UniquePrinter printer(::AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info)));
    return printer.IsValid();
}

bool DeleteRegTestPrinter(const std::wstring& name)
{
    PRINTER_DEFAULTSW access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    vig::UniquePrinter printer;
    if (!::OpenPrinterW(Mutable(name.c_str()), printer.Put(), &access)) return false;
    return ::DeletePrinter(printer.Get()) != FALSE;
}

} // namespace vigtest
