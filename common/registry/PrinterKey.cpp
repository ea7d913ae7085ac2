/*
 * Looks a printer's key up and, when that fails, registers one and then has the driver's defaults
 * applied to it.
 */
#include "registry/PrinterKey.h"

#include "registry/PrinterKeyLookup.h"
#include "registry/PrinterKeyPaths.h"
#include "registry/PrinterKeyRegistration.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"

namespace vig {

int GetPrinterKey(const std::wstring& printerName, const std::wstring& portName, const std::wstring& modelId,
                  bool& network, std::wstring& path, bool& created)
{
    TraceScope trace(L"GetPrinterKey");
    trace.Print(L"PrinterName : %s, PortName : %s, ModelID : %s\n", printerName.c_str(), portName.c_str(),
                modelId.c_str());
    created = false;
    path.clear();
    const PrinterKeyTarget target = ChoosePrinterKeyTarget(printerName, portName);
    network = target.network;
    if (target.name.empty() || !FitsPathBuffer(target.name)) return -1;
    // Every result but found leads to registration, a missing list included, since
    // CreatePrinterKey creates the list as well.
    if (GetTargetPrnKey(target.name, target.network, path) == kTargetFound) return 0;

    int result = CreatePrinterKey(target, path);
    // Defaults need an existing key, so they come second. If they fail, the new key and `path`
    // remain, but `created` is false and their error is the result.
    if (result == kKeyCreated) result = ApplyPrnDllDefaults(printerName, portName, modelId);
    created = result == 0;
    trace.Print(L"Result : %d, Key : %s\n", result, path.c_str());
    return result;
}

} // namespace vig
