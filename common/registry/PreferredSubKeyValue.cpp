/*
 * Searches the sub-keys of a machine key for the first value the caller's `accept` takes,
 * finishing the default registry view before trying the 32-bit one. A sub-key that cannot be
 * opened yields an empty string, which is offered to `accept` like any other value; an `accept`
 * that takes empty strings would therefore end the search early.
 */
#include "registry/PreferredSubKeyValue.h"

#include "registry/RegistryKey.h"

namespace vig {

namespace {

// The sub-key looked at first.
constexpr wchar_t kPreferredSubKey[] = L"A";
constexpr REGSAM kViews[] = {0, KEY_WOW64_32KEY};

std::wstring ValueOfSubKey(const std::wstring& key, const std::wstring& subKey, const wchar_t* value, REGSAM view)
{
    RegistryKey sub(HKEY_LOCAL_MACHINE, key + L"\\" + subKey, KEY_READ | view);
    return sub.Open() ? sub.ReadString(value, L"") : std::wstring();
}

} // namespace

std::wstring FindPreferredSubKeyValue(const std::wstring& key, const wchar_t* value,
                                      const std::function<bool(const std::wstring&)>& accept)
{
    for (REGSAM view : kViews) {
        RegistryKey parent(HKEY_LOCAL_MACHINE, key, KEY_READ | view);
        // A key missing in one view does not end the search.
        if (!parent.Open()) continue;
        std::wstring found = ValueOfSubKey(key, kPreferredSubKey, value, view);
        if (accept(found)) return found;
        for (DWORD index = 0;; ++index) {
            const std::wstring subKey = parent.EnumSubKey(index);
            if (subKey.empty()) break;
            // Already offered before the loop.
            if (subKey == kPreferredSubKey) continue;
            found = ValueOfSubKey(key, subKey, value, view);
            if (accept(found)) return found;
        }
    }
    return {};
}

std::wstring SupportUrlKeyPath(const std::wstring& driverName)
{
    return L"software\\NORVA\\" + driverName + L" TS_URL";
}

} // namespace vig
