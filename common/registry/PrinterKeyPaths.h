#pragma once
// Where the per-user printer keys live and how one printer chooses its list.

#include <string>

namespace vig {

inline constexpr wchar_t kVigDataKeyPath[] = L"Software\\NORVA\\VIG3\\VIGData";
// Printers monitored by printer name (the normal case).
inline constexpr wchar_t kLocalPrinterListPath[] = L"Software\\NORVA\\VIG3\\VIGData\\NVLTarget";
// Printers known only by a port name.
inline constexpr wchar_t kNetworkPrinterListPath[] = L"Software\\NORVA\\VIG3\\VIGData\\NVNTarget";

inline constexpr wchar_t kPrinterNameValue[] = L"Name";

inline const wchar_t* PrinterListPath(bool network)
{
    return network ? kNetworkPrinterListPath : kLocalPrinterListPath;
}

// The name a printer's key is found by: the printer name, or the port name (network list) when the
// printer name is empty and the port name is not.
struct PrinterKeyTarget {
    std::wstring name;
    bool network = false;
};

inline PrinterKeyTarget ChoosePrinterKeyTarget(const std::wstring& printerName, const std::wstring& portName)
{
    if (printerName.empty() && !portName.empty()) return {portName, true};
    return {printerName, false};
}

} // namespace vig
