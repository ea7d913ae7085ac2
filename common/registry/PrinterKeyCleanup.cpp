#include "registry/PrinterKeyCleanup.h"

#include "registry/PrinterKeyListLock.h"
#include "registry/PrinterKeyPaths.h"
#include "registry/PrinterKeySettings.h"
#include "registry/RegistryKey.h"
#include "registry/SpoolerPrinter.h"
#include "trace/TraceScope.h"

#include <string>

namespace vig {

namespace {

bool PrinterIsGone(const std::wstring& printerName)
{
    PrinterSummary summary;
    return !QueryPrinterSummary(printerName, summary) || summary.driverName.empty() ||
           summary.printProcessor.empty();
}

// Walks the list; `isStale` looks at one key's "Name". After a deletion the same index is looked at
// again, since the keys behind it have moved up.
template <typename IsStale>
bool CleanList(const wchar_t* listPath, IsStale isStale, TraceScope& trace)
{
    RegistryKey list(HKEY_CURRENT_USER, listPath, KEY_ALL_ACCESS);
    if (!list.Open()) return false;
    for (DWORD index = 0;;) {
        const std::wstring subKey = list.EnumSubKey(index);
        if (subKey.empty()) break;
        bool deleted = false;
        {
            RegistryKey key(HKEY_CURRENT_USER, std::wstring(listPath) + L"\\" + subKey,
                            KEY_QUERY_VALUE | KEY_SET_VALUE);
            if (key.Open() && isStale(key.ReadString(kPrinterNameValue, L""))) {
                trace.Print(L"Delete : %s\n", subKey.c_str());
                key.WriteNumber(kSettingValue, kSettingRemoving);
                key.Close();
                deleted = list.DeleteSubKeyTree(subKey);
            }
        }
        if (!deleted) ++index;
    }
    return true;
}

} // namespace

int CleanUpPrinterKeys()
{
    TraceScope trace(L"CleanUpPrinterKeys");
    // Taken again when the caller, a registration, holds it already (the lock is recursive).
    PrinterKeyListLock lock;
    const bool local = CleanList(
        kLocalPrinterListPath, [](const std::wstring& name) { return name.empty() || PrinterIsGone(name); }, trace);
    if (!local) return -1;
    const bool network =
        CleanList(kNetworkPrinterListPath, [](const std::wstring& name) { return name.empty(); }, trace);
    return network ? 0 : -1;
}

} // namespace vig
