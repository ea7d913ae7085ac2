/*
 * Adds a printer to the local spooler and deletes one by name. Both functions first open the name:
 * adding stops there with success if it opens, whatever driver and port that printer has, and
 * deleting fails if it does not.
 */
#include "TestPrinters.h"

#include "win/Handles.h"

#include <windows.h>

namespace vigtest {

bool AddPrinterForDriver(const std::wstring& name, const std::wstring& driver, const std::wstring& port)
{
    // The spooler's structures take non-const text, hence the local copies, which must live until
    // AddPrinterW returns.
    std::wstring printerName = name;
    vig::UniquePrinter existing;
    if (::OpenPrinterW(printerName.data(), existing.Put(), nullptr)) return true;
    std::wstring driverName = driver;
    std::wstring portName = port;
    std::wstring processor = L"winprint";
    std::wstring dataType = L"RAW";
    // Only the name (cut to fit), version and size are filled in; dmFields stays 0, so no setting
    // is claimed.
    DEVMODEW settings = {};
    ::lstrcpynW(settings.dmDeviceName, name.c_str(), CCHDEVICENAME);
    settings.dmSpecVersion = DM_SPECVERSION;
    settings.dmSize = sizeof settings;
    PRINTER_INFO_2W info = {};
    info.pPrinterName = printerName.data();
    info.pPortName = portName.data();
    info.pDriverName = driverName.data();
    info.pDevMode = &settings;
    info.pPrintProcessor = processor.data();
    info.pDatatype = dataType.data();
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    const vig::UniquePrinter printer(::AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info)));
    return printer.IsValid();
}

bool DeletePrinterByName(const std::wstring& name)
{
    // DeletePrinter needs a handle opened with administrative rights, which have to be asked for
    // here.
    PRINTER_DEFAULTSW access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    vig::UniquePrinter printer;
    std::wstring printerName = name;
    if (!::OpenPrinterW(printerName.data(), printer.Put(), &access)) return false;
    return ::DeletePrinter(printer.Get()) != FALSE;
}

} // namespace vigtest
