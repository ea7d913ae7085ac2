/*
 * Wraps the winspool calls for driver directories, driver registrations and printers. The listing
 * functions let SpoolerBuffer::Fill() repeat a call until its answer fits, view the block as typed
 * records and copy the strings out, so results outlive the buffer. Failures are thrown as
 * SetupError, except for those a caller takes as a normal answer: a driver already registered, a
 * printer that does not exist, or a printer's driver that cannot be read.
 */
#include "Spooler.h"

#include "Files.h"
#include "Owned.h"
#include "SetupError.h"
#include "SpoolerBuffer.h"

#include <winspool.h>

namespace vigsim {
namespace {

// The spooler's functions take non-const strings they do not change.
wchar_t* Mutable(const std::wstring& text) { return const_cast<wchar_t*>(text.c_str()); }
wchar_t* Mutable(const wchar_t* text) { return const_cast<wchar_t*>(text); }
wchar_t* OrNull(const std::wstring& text) { return text.empty() ? nullptr : Mutable(text); }

// `info` must be a record of this same `buffer`: the strings are copied through it, and it yields
// empty text for a pointer outside its block.
DriverFiles ToDriverFiles(const SpoolerBuffer& buffer, const DRIVER_INFO_3W& info)
{
    return {buffer.String(info.pName),     buffer.String(info.pEnvironment), buffer.String(info.pDriverPath),
            buffer.String(info.pDataFile), buffer.String(info.pConfigFile),  buffer.StringList(info.pDependentFiles)};
}

// The settings a printer starts with; the driver answers the same defaults.
DEVMODEW DefaultSettings(const std::wstring& printerName)
{
    DEVMODEW settings{};
    ::lstrcpynW(settings.dmDeviceName, printerName.c_str(), CCHDEVICENAME);
    settings.dmSpecVersion = DM_SPECVERSION;
    settings.dmSize = sizeof settings;
    // dmFields tells which members count, so a setting added below needs its flag here too.
    settings.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
    settings.dmOrientation = DMORIENT_PORTRAIT;
    settings.dmPaperSize = DMPAPER_A4;
    settings.dmCopies = 1;
    return settings;
}

} // namespace

std::wstring DriverDirectory(const Architecture& architecture)
{
    wchar_t folder[MAX_PATH] = {};
    DWORD needed = 0;
    // The size is in bytes, not characters, hence sizeof folder rather than MAX_PATH.
    if (!::GetPrinterDriverDirectoryW(nullptr, Mutable(architecture.environment), 1, reinterpret_cast<BYTE*>(folder),
                                      sizeof folder, &needed))
        FailWithLastError(L"cannot find the driver directory of environment", architecture.environment);
    folder[MAX_PATH - 1] = L'\0';
    // This sub-folder has to agree with cVersion = 3 in RegisterDriver().
    return JoinPath(folder, L"3");
}

bool DriverRegistered(const Architecture& architecture, const std::wstring& driverName)
{
    SpoolerBuffer buffer;
    DWORD count = 0;
    // The spooler writes `count` on the call, so it is captured by reference and read only after
    // Fill() has succeeded.
    if (!buffer.Fill([&](BYTE* data, DWORD size, DWORD* needed) {
            return ::EnumPrinterDriversW(nullptr, Mutable(architecture.environment), 1, data, size, needed, &count);
        }))
        FailWithLastError(L"cannot list the drivers of environment", architecture.environment);
    // Records() is null for a count of zero, so an environment without drivers skips the loop and
    // gives false. Names are compared without regard to case.
    const auto* drivers = buffer.Records<DRIVER_INFO_1W>(count);
    for (DWORD i = 0; drivers && i < count; ++i)
        if (::lstrcmpiW(buffer.String(drivers[i].pName).c_str(), driverName.c_str()) == 0) return true;
    return false;
}

void RegisterDriver(const Architecture& architecture, const DriverRegistration& driver)
{
    // Builds one block of strings ending in an empty one: A.DLL and B.DAT become
    // "A.DLL\0B.DAT\0\0". It must live until AddPrinterDriverW returns, because `info` only points
    // into it.
    std::wstring dependent;
    for (const std::wstring& file : driver.dependentFiles) dependent += file + L'\0';
    dependent += L'\0';

    DRIVER_INFO_3W info{};
    info.cVersion = 3;
    info.pName = Mutable(driver.name);
    info.pEnvironment = Mutable(architecture.environment);
    info.pDriverPath = Mutable(driver.driverFile);
    info.pDataFile = Mutable(driver.dataFile);
    info.pConfigFile = Mutable(driver.configFile);
    info.pHelpFile = OrNull(driver.helpFile);
    // An empty list is passed as null, not as a block holding nothing but its terminator.
    info.pDependentFiles = driver.dependentFiles.empty() ? nullptr : dependent.data();
    info.pDefaultDataType = Mutable(L"RAW");
    if (::AddPrinterDriverW(nullptr, 3, reinterpret_cast<BYTE*>(&info))) return;
    const DWORD error = ::GetLastError();
    // A driver that is already registered counts as success, so registering it again does not stop
    // the set-up.
    if (error != ERROR_PRINTER_DRIVER_ALREADY_INSTALLED)
        FailWithError(L"cannot register driver \"" + driver.name + L"\" for " + architecture.environment, error);
}

bool UnregisterDriver(const Architecture& architecture, const std::wstring& driverName)
{
    // Asking first lets an absent driver be reported as false instead of as a failed deletion.
    if (!DriverRegistered(architecture, driverName)) return false;
    if (!::DeletePrinterDriverW(nullptr, Mutable(architecture.environment), Mutable(driverName))) {
        const DWORD error = ::GetLastError();
        FailWithError(L"cannot remove driver \"" + driverName + L"\" of " + architecture.environment, error);
    }
    return true;
}

std::vector<DriverFiles> ListDrivers(const Architecture& architecture)
{
    SpoolerBuffer buffer;
    DWORD count = 0;
    if (!buffer.Fill([&](BYTE* data, DWORD size, DWORD* needed) {
            return ::EnumPrinterDriversW(nullptr, Mutable(architecture.environment), 3, data, size, needed, &count);
        }))
        FailWithLastError(L"cannot list the drivers of environment", architecture.environment);
    std::vector<DriverFiles> list;
    const auto* drivers = buffer.Records<DRIVER_INFO_3W>(count);
    for (DWORD i = 0; drivers && i < count; ++i) list.push_back(ToDriverFiles(buffer, drivers[i]));
    return list;
}

std::vector<PrinterSummary> ListPrinters()
{
    SpoolerBuffer buffer;
    DWORD count = 0;
    if (!buffer.Fill([&](BYTE* data, DWORD size, DWORD* needed) {
            // Level 2 is the one that carries the driver and port names beside the printer's name.
            return ::EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, data, size, needed, &count);
        }))
        FailWithLastError(L"cannot list the printers");
    std::vector<PrinterSummary> list;
    const auto* printers = buffer.Records<PRINTER_INFO_2W>(count);
    for (DWORD i = 0; printers && i < count; ++i)
        list.push_back({buffer.String(printers[i].pPrinterName), buffer.String(printers[i].pDriverName),
                        buffer.String(printers[i].pPortName)});
    return list;
}

bool RemovePrinter(const std::wstring& name)
{
    // Deleting needs administer access on the handle; the null defaults PrinterDriver() passes
    // would not ask for it.
    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    OwnedPrinter printer;
    if (!::OpenPrinterW(Mutable(name), printer.Receive(), &access)) {
        const DWORD error = ::GetLastError();
        // A printer that is not there is an ordinary answer; any other error throws.
        if (error == ERROR_INVALID_PRINTER_NAME) return false;
        FailWithError(L"cannot open printer \"" + name + L"\"", error);
    }
    if (!::DeletePrinter(printer.Get())) FailWithLastError(L"cannot remove printer", name);
    return true;
}

void CreatePrinter(const std::wstring& name, const std::wstring& port, const std::wstring& driver)
{
    // Must stay alive until AddPrinterW returns, since `info` holds its address.
    DEVMODEW settings = DefaultSettings(name);
    PRINTER_INFO_2W info{};
    info.pPrinterName = Mutable(name);
    info.pShareName = Mutable(L"");
    info.pPortName = Mutable(port);
    info.pDriverName = Mutable(driver);
    info.pComment = Mutable(L"");
    info.pLocation = Mutable(L"");
    info.pDevMode = &settings;
    info.pSepFile = Mutable(L"");
    // Wine's AddPrinterW looks the print processor up by name and fails without one.
    info.pPrintProcessor = Mutable(L"winprint");
    info.pDatatype = Mutable(L"RAW");
    info.pParameters = Mutable(L"");
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    info.Priority = 1;
    info.DefaultPriority = 1;
    // AddPrinterW answers with an open printer handle, which needs an owner even though only its
    // success matters here.
    OwnedPrinter printer(::AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info)));
    if (!printer) FailWithLastError(L"cannot add printer", name);
}

std::optional<DriverFiles> PrinterDriver(const std::wstring& printerName, DWORD& error)
{
    OwnedPrinter printer;
    SpoolerBuffer buffer;
    // Fill() runs only once the printer is open, so the last error belongs to whichever of the two
    // calls failed. It is saved before `printer` and `buffer` are destroyed.
    if (!::OpenPrinterW(Mutable(printerName), printer.Receive(), nullptr) ||
        !buffer.Fill([&](BYTE* data, DWORD size, DWORD* needed) {
            return ::GetPrinterDriverW(printer.Get(), nullptr, 3, data, size, needed);
        })) {
        error = ::GetLastError();
        return std::nullopt;
    }
    const auto* info = buffer.Records<DRIVER_INFO_3W>(1);
    // The call succeeded but its answer is too small for one record; there is no last error to
    // pass on, so one is chosen.
    if (!info) {
        error = ERROR_INVALID_DATA;
        return std::nullopt;
    }
    error = ERROR_SUCCESS;
    return ToDriverFiles(buffer, *info);
}

} // namespace vigsim
