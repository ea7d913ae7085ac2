#include "RegTestDriver.h"

#include "TestFiles.h"

#include "win/Handles.h"

#include <winspool.h>

#include <string>
#include <vector>

namespace vigtest {

namespace {

#if defined(_WIN64)
constexpr wchar_t kArch[] = L"64";
constexpr wchar_t kUsrDatKey[] = L"USRDAT0164";
#else
constexpr wchar_t kArch[] = L"32";
constexpr wchar_t kUsrDatKey[] = L"USRDAT01";
#endif

wchar_t* Mutable(const wchar_t* text) { return const_cast<wchar_t*>(text); }

std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) out.push_back(static_cast<char>(c));
    return out;
}

std::wstring DriverDirectory()
{
    wchar_t folder[MAX_PATH] = {};
    DWORD needed = 0;
    if (!::GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed))
        return {};
    return std::wstring(folder) + L"\\3";
}

// A loaded library cannot be overwritten; one from an earlier run is as good.
bool CopyIn(const std::wstring& from, const std::wstring& to)
{
    return ::CopyFileW(from.c_str(), to.c_str(), FALSE) || Exists(to);
}

std::wstring DriverUiName() { return std::wstring(L"VIGREGDRV") + (sizeof(void*) == 4 ? L"32" : L"") + L".DLL"; }

bool RegisterDriver(const RegTestInstall& install)
{
    const std::wstring driverFile = install.driverDir + L"\\" + DriverUiName();
    const std::wstring dataFile = install.driverDir + L"\\REGTEST.DAT";
    DRIVER_INFO_3W info = {};
    info.cVersion = 3;
    info.pName = Mutable(kRegTestDriver);
    info.pDriverPath = Mutable(driverFile.c_str());
    info.pDataFile = Mutable(dataFile.c_str());
    info.pConfigFile = Mutable(driverFile.c_str());
    info.pDefaultDataType = Mutable(L"RAW");
    return ::AddPrinterDriverW(nullptr, 3, reinterpret_cast<BYTE*>(&info)) ||
           ::GetLastError() == ERROR_PRINTER_DRIVER_ALREADY_INSTALLED;
}

RegTestInstall Install()
{
    RegTestInstall install;
    install.binDir = ProgramDir();
    install.driverDir = DriverDirectory();
    const std::wstring base = std::wstring(L"C:\\ProgramData\\VIGRegTest") + kArch;
    install.installDir = base + L"\\Install";
    install.profilePath = base + L"\\Profile\\REGTEST.INI";
    MakeDirs(install.driverDir);
    MakeDirs(install.installDir);
    MakeDirs(base + L"\\Profile");

    const std::wstring usrDat = std::wstring(L"PXUSR") + kArch + L".DLL";
    const std::wstring prnDll = std::wstring(L"VIGREGPRN") + (sizeof(void*) == 4 ? L"32" : L"") + L".DLL";
    if (!CopyIn(install.binDir + L"\\" + DriverUiName(), install.driverDir + L"\\" + DriverUiName()) ||
        !CopyIn(install.binDir + L"\\" + usrDat, install.driverDir + L"\\" + usrDat) ||
        !CopyIn(install.binDir + L"\\" + prnDll, install.installDir + L"\\VIGREGPRN.DLL") ||
        !CopyIn(install.binDir + L"\\" + DriverUiName(), install.installDir + L"\\NOEXPORT.DLL")) {
        install.error = L"cannot copy the driver's libraries from " + install.binDir;
        return install;
    }
    WriteBytes(install.driverDir + L"\\REGTEST.DAT",
               "[User Mode Printer Driver Information]\r\nSADatI=REGTEST.INS\r\n" + Narrow(kUsrDatKey) + "=" +
                   Narrow(usrDat) + "\r\n");
    WriteBytes(install.driverDir + L"\\REGTEST.INS",
               "[Install]\r\n"
               "REGPATH = DRV, \"HKEY_LOCAL_MACHINE\\Software\\NORVA\\VIG3\\Driver\\" +
                   Narrow(kRegTestDriver) + "\"\r\n"
               "REGENTER = DRV, \"InstallPath\", \"" + Narrow(install.installDir) + "\"\r\n"
               "REGENTER = DRV, \"Profile\", \"" + Narrow(install.profilePath) + "\"\r\n");
    if (!RegisterDriver(install)) {
        install.error = L"cannot register the test driver";
        return install;
    }
    if (!AddRegTestPrinter(kRegTestPrinter) || !AddRegTestPrinter(kRegTestPrinter2)) {
        install.error = L"cannot add the test printers";
        return install;
    }
    install.ok = true;
    return install;
}

} // namespace

const RegTestInstall& InstallRegTestDriver()
{
    static const RegTestInstall install = Install();
    return install;
}

std::wstring DefaultRegTestProfileLines()
{
    return L"PrnDll=VIGREGPRN.DLL\nSoundNotifyEnable=1\nTrayIconEnable=1\nTrayIconSelected=0\n"
           L"ITEMNUM=2\nITEM012=1\nITEM011=0\n";
}

void WriteRegTestProfile(const std::wstring& modelLines)
{
    const std::wstring& path = InstallRegTestDriver().profilePath;
    // A profile section as the profile functions take it: lines ending in NUL, one more NUL at the end.
    std::wstring section;
    for (wchar_t c : modelLines) section.push_back(c == L'\n' ? L'\0' : c);
    section.push_back(L'\0');
    ::WritePrivateProfileSectionW(kRegTestModel, section.c_str(), path.c_str());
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
