/*
 * Opens a printer by name, reads its level-2 information from the spooler and either reports the
 * attributes or writes them back with the offline bit changed. Both public functions return false
 * when the printer cannot be opened or read, and close the handle on every path after a successful
 * open.
 */
#include "PrinterAttributes.h"

#include <winspool.h>

#include <vector>

namespace vigtest {

namespace {

// Level-2 information of an open printer; empty when it cannot be read.
std::vector<BYTE> ReadInfo(HANDLE printer)
{
    // The first call has no buffer and just reports the size needed; if it fails otherwise, the
    // size stays 0 and the result is empty.
    DWORD needed = 0;
    ::GetPrinterW(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> bytes(needed);
    if (needed < sizeof(PRINTER_INFO_2W) || !::GetPrinterW(printer, 2, bytes.data(), needed, &needed)) bytes.clear();
    return bytes;
}

HANDLE OpenForAll(const wchar_t* name)
{
    HANDLE printer = nullptr;
    // Changing a printer needs more than the default access, so full access is requested; without
    // that right the open fails, for reading too.
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (!::OpenPrinterW(const_cast<wchar_t*>(name), &printer, &defaults)) return nullptr;
    return printer;
}

} // namespace

bool ReadPrinterAttributes(const wchar_t* name, DWORD& attributes)
{
    HANDLE printer = OpenForAll(name);
    if (!printer) return false;
    const std::vector<BYTE> bytes = ReadInfo(printer);
    // The caller's variable is left untouched on failure.
    if (!bytes.empty()) attributes = reinterpret_cast<const PRINTER_INFO_2W*>(bytes.data())->Attributes;
    ::ClosePrinter(printer);
    return !bytes.empty();
}

bool SetWorkOffline(const wchar_t* name, bool offline)
{
    HANDLE printer = OpenForAll(name);
    if (!printer) return false;
    std::vector<BYTE> bytes = ReadInfo(printer);
    bool ok = !bytes.empty();
    if (ok) {
        auto* info = reinterpret_cast<PRINTER_INFO_2W*>(bytes.data());
        // A null descriptor tells SetPrinter to leave the printer's security as it is.
        info->pSecurityDescriptor = nullptr;
        // The other fields go back as they were read, so just this bit changes.
        if (offline) info->Attributes |= PRINTER_ATTRIBUTE_WORK_OFFLINE;
        else info->Attributes &= ~static_cast<DWORD>(PRINTER_ATTRIBUTE_WORK_OFFLINE);
        ok = ::SetPrinterW(printer, 2, bytes.data(), 0) != FALSE;
    }
    ::ClosePrinter(printer);
    return ok;
}

} // namespace vigtest
