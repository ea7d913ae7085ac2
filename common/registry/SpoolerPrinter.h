#pragma once
// What the spooler tells about one printer (information of level 2).

#include <string>

namespace vig {

struct PrinterSummary {
    std::wstring driverName;
    std::wstring printProcessor;
    std::wstring portName;
};

// False when the printer cannot be opened for use or its level-2 information cannot be read.
bool QueryPrinterSummary(const std::wstring& printerName, PrinterSummary& summary);

} // namespace vig
