#pragma once
// One printer identity as the library holds it for the process (CBaseInfo): the printer's names
// and the driver files found for it. Readers get it as a copy, consistent in itself.

#include <string>

namespace vig {

struct PrinterIdentity {
    std::wstring szPrinterName;
    std::wstring szDriverName;
    std::wstring szPortName;
    std::wstring szModelID;
    std::wstring szDatFileName; // the model profile
    std::wstring szResourceName;
    std::wstring szBmpResName;
    std::wstring szCurrentUserKey;
    std::wstring szInstallPath;
    std::wstring szVigDriverKey;
    std::wstring szUtilityDllName;
    // -1 identity not usable; 0 identity set without a resource module; 1 with one.
    int iEnablePrnInfo = -1;

    // The name a printer is addressed by: the printer name, or the port name when it is empty.
    const std::wstring& OpenName() const { return szPrinterName.empty() ? szPortName : szPrinterName; }
    bool ByPort() const { return szPrinterName.empty(); }
};

} // namespace vig
