#include "registry/PrinterKeyLookup.h"

#include "registry/PrinterKeyPaths.h"
#include "registry/RegistryKey.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"

#include <algorithm>
#include <climits>

namespace vig {

namespace {

bool SameName(const std::wstring& a, const std::wstring& b)
{
    // Ordinal comparison folds case one character at a time, so names of different length cannot
    // match; the upper limit keeps the casts to int exact.
    if (a.size() != b.size() || a.size() > static_cast<std::size_t>(INT_MAX)) return false;
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                  TRUE) == CSTR_EQUAL;
}

} // namespace

bool NamesPrinter(const RegistryKey& key, const std::wstring& name)
{
    // A value too long for any printer name is no match: read with room enough, in one query.
    const std::size_t chars = std::max<std::size_t>(name.size() + 1, kMaxPathChars);
    if (chars > RegistryKey::kMaxValueBytes / sizeof(wchar_t)) return false;
    return SameName(key.ReadString(kPrinterNameValue, L"", static_cast<DWORD>(chars * sizeof(wchar_t))), name);
}

int GetTargetPrnKey(const std::wstring& name, bool network, std::wstring& path)
{
    TraceScope trace(L"GetTargetPrnKey");
    trace.Print(L"Name : %s, Network : %d\n", name.c_str(), network ? 1 : 0);
    path.clear();
    RegistryKey list(HKEY_CURRENT_USER, PrinterListPath(network));
    if (!list.Open()) return kTargetListMissing;
    if (name.empty()) return kTargetNotFound;
    for (DWORD index = 0;; ++index) {
        const std::wstring subKey = list.EnumSubKey(index);
        if (subKey.empty()) break;
        const std::wstring candidate = list.SubKey() + L"\\" + subKey;
        RegistryKey key(HKEY_CURRENT_USER, candidate);
        if (!key.Open() || !NamesPrinter(key, name)) continue;
        if (!FitsPathBuffer(candidate)) continue;
        path = candidate;
        trace.Print(L"Key : %s\n", path.c_str());
        return kTargetFound;
    }
    return kTargetNotFound;
}

bool FindPrinterKey(const std::wstring& printerName, const std::wstring& portName, std::wstring& path)
{
    const PrinterKeyTarget target = ChoosePrinterKeyTarget(printerName, portName);
    // A missing list and a missing key both become false, with `path` empty.
    return GetTargetPrnKey(target.name, target.network, path) == kTargetFound;
}

} // namespace vig
