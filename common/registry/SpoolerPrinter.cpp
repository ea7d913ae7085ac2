#include "registry/SpoolerPrinter.h"

#include "win/Handles.h"
#include "win/WinText.h"

#include <vector>

namespace vig {

bool QueryPrinterSummary(const std::wstring& printerName, PrinterSummary& summary)
{
    summary = {};
    if (printerName.empty() || !FitsPathBuffer(printerName)) return false;
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ACCESS_USE};
    UniquePrinter printer;
    if (!::OpenPrinterW(const_cast<wchar_t*>(printerName.c_str()), printer.Put(), &defaults)) return false;
    // The first call passes no buffer and is expected to fail; its purpose is the size it leaves
    // here.
    DWORD needed = 0;
    ::GetPrinterW(printer.Get(), 2, nullptr, 0, &needed);
    // Anything smaller than the structure could not be read as one; more than 16 MB is refused.
    if (needed < sizeof(PRINTER_INFO_2W) || needed > (16u << 20)) return false;
    std::vector<BYTE> buffer(needed);
    if (!::GetPrinterW(printer.Get(), 2, buffer.data(), needed, &needed)) return false;
    const auto& info = *reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    // The pointers lead into the buffer, so the texts are copied before it is freed.
    if (info.pDriverName) summary.driverName = info.pDriverName;
    if (info.pPrintProcessor) summary.printProcessor = info.pPrintProcessor;
    if (info.pPortName) summary.portName = info.pPortName;
    return true;
}

bool ListPrinters(std::vector<ListedPrinter>& printers)
{
    printers.clear();
    constexpr DWORD kFlags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0;
    DWORD count = 0;
    if (!::EnumPrintersW(kFlags, nullptr, 2, nullptr, 0, &needed, &count) &&
        ::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return false;
    if (needed == 0) return true; // no printers
    if (needed > (16u << 20)) return false;
    std::vector<BYTE> buffer(needed);
    if (!::EnumPrintersW(kFlags, nullptr, 2, buffer.data(), needed, &needed, &count)) return false;
    if (count > buffer.size() / sizeof(PRINTER_INFO_2W)) return false;
    const auto* infos = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        const PRINTER_INFO_2W& info = infos[i];
        if (!info.pPrinterName) continue;
        printers.push_back(
            {info.pPrinterName, info.pDriverName ? info.pDriverName : L"", info.pPortName ? info.pPortName : L""});
    }
    return true;
}

} // namespace vig
