#pragma once
// What the spooler tells about one printer (information of level 2).

#include <string>
#include <vector>

namespace vig {

struct PrinterSummary {
    std::wstring driverName;
    std::wstring printProcessor;
    std::wstring portName;
};

// False when the printer cannot be opened for use or its level-2 information cannot be read.
bool QueryPrinterSummary(const std::wstring& printerName, PrinterSummary& summary);

// The local and the connected printers (information of level 2), in the spooler's order.
struct ListedPrinter {
    std::wstring printerName;
    std::wstring driverName;
    std::wstring portName;
};
// False when the spooler cannot list them.
bool ListPrinters(std::vector<ListedPrinter>& printers);

} // namespace vig
