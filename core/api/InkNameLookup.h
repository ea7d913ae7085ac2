#pragma once
// The name the driver data file's "InkInfo" section gives the cartridge at an ink position.

#include <string>

namespace vig {

class InkNameLookup {
public:
    // The driver data file is found once, through the spooler's driver information of the printer.
    explicit InkNameLookup(const std::wstring& printerName);

    // The name of the cartridge that reports `reportedCode` at position `slot`: empty unless the
    // family puts that cartridge there, or when the data file has no name for it. At most 127
    // characters.
    std::wstring NameOf(unsigned reportedCode, int slot) const;

private:
    std::wstring m_szDataFile;
};

} // namespace vig
